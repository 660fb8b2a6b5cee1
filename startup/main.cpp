// Skelvo: rating tornado damage on the Enhanced Fujita scale. The catalogue is read from
// Skelvo.cfg and the Examples folder of the current directory, or of the folder given.

#include "CommandLine.h"
#include "SkelvoVersion.h"
#include "StartUp.h"
#include "WindowSystemGuard.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    // Before QApplication, which needs a display.
    if (const std::optional<int> answered =
            answerInformationRequest(commandLineArguments(argc, argv)))
        return *answered;

    std::unique_ptr<QApplication> application;
    {
        const WindowSystemGuard guard;
        application = std::make_unique<QApplication>(argc, argv);
    }
    QApplication::setApplicationName(QStringLiteral("Skelvo"));
    QApplication::setApplicationVersion(SkelvoVersion);
    // The menu entry's name, so that the desktop ties the windows to it (icon, start-up feedback).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.skelvo.Skelvo"));

    // QApplication has taken its own options out; the rest are Skelvo's.
    const StartArguments arguments = readStartArguments(QCoreApplication::arguments());
    if (arguments.failed)
        return *arguments.failed;
    // Started in a folder exactly as if it had been started there.
    if (!arguments.folder.isEmpty() && !QDir::setCurrent(arguments.folder)) {
        const QByteArray line = QStringLiteral("skelvo: %1 is no folder to start in\n")
                                    .arg(arguments.folder)
                                    .toLocal8Bit();
        std::fputs(line.constData(), stderr);
        return 2;
    }

    StartUp startUp(QDir::currentPath());
    if (const int failed = startUp.run())
        return failed;
    if (startUp.closedWhileLoading())
        return 0;
    return QApplication::exec();
}
