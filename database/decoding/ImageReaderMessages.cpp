// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageReaderMessages.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

#include <cstdio>
#include <mutex>

namespace {

// Qt's image readers log in qt.gui.imageio and the categories below it (qt.gui.imageio.jpeg).
bool isImageReaderCategory(const char* name)
{
    const QByteArrayView view(name ? name : "");
    return view == "qt.gui.imageio" || view.startsWith("qt.gui.imageio.");
}

// The innermost live capture of this thread, null outside one. It points into that instance, so
// nested captures must end in reverse order, on the thread that began them.
thread_local QStringList* t_capture = nullptr;

QtMessageHandler g_previousHandler = nullptr;
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

// Image reader categories whose warnings the logging rules turned off: they are turned on for
// the capture's sake and dropped again outside it.
QMutex g_silencedMutex;
QSet<QByteArray> g_silenced;

bool isSilenced(const char* category)
{
    const QMutexLocker lock(&g_silencedMutex);
    return g_silenced.contains(QByteArray(category));
}

void filterCategory(QLoggingCategory* category)
{
    // First, so that the level read below is what the logging rules decided.
    if (g_previousFilter)
        g_previousFilter(category);
    if (!isImageReaderCategory(category->categoryName()))
        return;
    {
        const QMutexLocker lock(&g_silencedMutex);
        // Must be read before the level is forced on below, which hides it. The filter runs again
        // when the rules change, so a category can leave the set as well as enter it.
        if (category->isWarningEnabled())
            g_silenced.remove(QByteArray(category->categoryName()));
        else
            g_silenced.insert(QByteArray(category->categoryName()));
    }
    category->setEnabled(QtWarningMsg, true);
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug and info messages pass straight on, even during a capture: their levels are never
    // forced on here.
    if (isImageReaderCategory(context.category) && type != QtDebugMsg && type != QtInfoMsg) {
        if (t_capture) {
            t_capture->append(message);
            return;
        }
        if (isSilenced(context.category))
            return;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void installOnce()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        g_previousHandler = qInstallMessageHandler(handleMessage);
        // installFilter() runs filterCategory() over the existing categories before it returns,
        // while g_previousFilter is still null; their levels already stand as the rules set them.
        g_previousFilter = QLoggingCategory::installFilter(filterCategory);
    });
}

} // namespace

ImageReaderMessages::ImageReaderMessages()
    : m_outer(t_capture)
{
    // Before t_capture is set, so that the categories are already enabled when the reader starts
    // to log.
    installOnce();
    t_capture = &m_messages;
}

ImageReaderMessages::~ImageReaderMessages()
{
    t_capture = m_outer;
}

bool ImageReaderMessages::capture(const QString& message)
{
    if (!t_capture)
        return false;
    t_capture->append(message);
    return true;
}
