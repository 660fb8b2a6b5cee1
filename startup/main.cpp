// SPDX-License-Identifier: GPL-3.0-or-later
// Skelvo: rating tornado damage on the Enhanced Fujita scale. The catalogue is read from
// Skelvo.cfg and the Examples folder of the current directory, or of the folder given.

#include "AllocatorArenas.h"
#include "CommandLine.h"
#include "MessageText.h"
#include "SkelvoVersion.h"
#include "StartFolder.h"
#include "StartUp.h"
#include "UserMessage.h"
#include "WindowSystemGuard.h"

#include <QApplication>
#include <QDir>

#include <memory>

int main(int argc, char* argv[])
{
    // The decode threads share one allocator arena, so that what they free is given back after
    // loading (AllocatorArenas.h). Before any thread starts.
    shareOneAllocatorArena();
    joinStartingConsole();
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
    // Started in a folder exactly as if it had been started there. QApplication has taken its own
    // options out of argv by then, so the arguments left are those it decoded.
    if (!arguments.folder.isEmpty() && !platform::enterFolder(argc, argv, arguments.folder)) {
        showUserMessage(stderr, QStringLiteral("skelvo: %1 is no folder to start in\n")
                                    .arg(escapedText(QDir::toNativeSeparators(arguments.folder))));
        return 2;
    }

    // The current directory by its relative name: its path made a QString would lose each byte
    // that is not UTF-8.
    StartUp startUp(QStringLiteral("."));
    if (const int failed = startUp.run())
        return failed;
    if (startUp.closedWhileLoading())
        return 0;
    return QApplication::exec();
}
