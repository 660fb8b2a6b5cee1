// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResponsiveLoad.h"

#include "ConfigurationReader.h"
#include "UserInputBlocker.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QImageReader>

#include <atomic>
#include <system_error>
#include <thread>

LoadedCatalogue readConfigurationAnswering(const QString& folder, QSize largestPhoto,
                                           int decodeThreads, std::stop_token stop)
{
    // Qt loads its image plugins on first use: here, on the GUI thread, not on the loading
    // thread or a decoder (see PhotoDecodeQueue).
    QImageReader::supportedImageFormats();

    // The splash window may be the only window; its close must not end the event loops.
    const bool quitOnLastWindow = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);

    const UserInputBlocker noInput;
    QEventLoop waiting;
    std::atomic<bool> done = false;
    LoadedCatalogue loaded;
    std::thread loading;
    try {
        loading = std::thread([&] {
            loaded = readConfiguration(folder, largestPhoto, decodeThreads, stop);
            done = true;
            QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No thread can be made (a limit on the user's processes, a container's on its threads):
        // the catalogue is read here, and the window system waits until it has been.
        loaded = readConfiguration(folder, largestPhoto, decodeThreads, stop);
        done = true;
    }
    while (!done)
        waiting.exec();
    if (loading.joinable())
        loading.join();

    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
    return loaded;
}
