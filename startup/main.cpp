// Skelvo: rating tornado damage on the Enhanced Fujita scale. The catalogue is read from
// Skelvo.cfg and the Examples folder of the current directory.

#include "CommandLine.h"
#include "SkelvoVersion.h"
#include "StartUp.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    // Before QApplication, which needs a display.
    if (const std::optional<int> answered =
            answerInformationRequest(commandLineArguments(argc, argv)))
        return *answered;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skelvo"));
    QApplication::setApplicationVersion(SkelvoVersion);
    // The menu entry's name, so that the desktop ties the windows to it (icon, start-up feedback).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.skelvo.Skelvo"));

    StartUp startUp(QDir::currentPath());
    if (const int failed = startUp.run())
        return failed;
    return QApplication::exec();
}
