// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSystemGuard.h"

#include "ToolOutput.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

struct KeptMessage {
    QtMsgType type;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<KeptMessage> keptMessages;

QString reason(const QString& fatalMessage)
{
    const QString firstWarning = keptMessages.isEmpty() ? QString() : keptMessages.first().text;
    if (firstWarning.contains(QLatin1String("could not connect to display"))) {
        const QString display = qEnvironmentVariable("DISPLAY");
        if (display.isEmpty())
            return QStringLiteral("there is no display (DISPLAY is not set); start it on a "
                                  "desktop");
        return QStringLiteral("could not connect to the display %1").arg(display);
    }
    const QString message = firstWarning.isEmpty() ? fatalMessage : firstWarning;
    return message.section(QLatin1Char('\n'), 0, 0);
}

void keepBack(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        writeText(stderr,
                  QStringLiteral("skelvo: cannot show its windows: %1\n").arg(reason(message)));
        // Nothing of the half-made application may run on: no destructors, no atexit handlers.
        std::_Exit(1);
    }
    if (type == QtDebugMsg) {
        previousHandler(type, context, message);
        return;
    }
    keptMessages.append({type, message});
}

} // namespace

WindowSystemGuard::WindowSystemGuard()
{
    keptMessages.clear();
    previousHandler = qInstallMessageHandler(keepBack);
}

WindowSystemGuard::~WindowSystemGuard()
{
    qInstallMessageHandler(previousHandler);
    // Messages kept back on a start that went well are still the user's to see.
    for (const KeptMessage& kept : std::as_const(keptMessages))
        previousHandler(kept.type, QMessageLogContext(), kept.text);
    keptMessages.clear();
}
