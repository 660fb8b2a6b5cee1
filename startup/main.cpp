// Skelvo: rating tornado damage on the Enhanced Fujita scale. The catalogue is read from
// Skelvo.cfg and the Examples folder of the current directory.

#include "StartUp.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skelvo"));
    QApplication::setApplicationVersion(QStringLiteral("1.1"));

    StartUp startUp(QDir::currentPath());
    if (const int failed = startUp.run())
        return failed;
    return QApplication::exec();
}
