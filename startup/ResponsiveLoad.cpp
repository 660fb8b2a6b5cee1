// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResponsiveLoad.h"

#include "ConfigurationReader.h"
#include "UserInputBlocker.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QImageReader>

#include <atomic>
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
    std::thread loading([&] {
        loaded = readConfiguration(folder, largestPhoto, decodeThreads, stop);
        done = true;
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    while (!done)
        waiting.exec();
    loading.join();

    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
    return loaded;
}
