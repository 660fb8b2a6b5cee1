// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSystemGuard.h"

#include "ToolOutput.h"

#include <QList>
#include <QRegularExpression>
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

// What to install for a platform plug-in Qt did not find, or an empty text when it found it.
QString missingPlugin(const QString& warning)
{
    static const QRegularExpression notFound(
        QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    const QRegularExpressionMatch match = notFound.match(warning);
    if (!match.hasMatch())
        return QString();
    if (match.captured(1) == QLatin1String("wayland"))
        return QStringLiteral("Qt's platform plug-in for Wayland is not installed: install the "
                              "package qt6-wayland, or start Skelvo through XWayland "
                              "(QT_QPA_PLATFORM=xcb)");
    return QStringLiteral("Qt's platform plug-in %1 is not installed").arg(match.captured(1));
}

// Why no window system was reached: the one of the kind named, whose address is the variable's.
QString notConnected(const QString& kind, const char* variable)
{
    const QString address = qEnvironmentVariable(variable);
    if (address.isEmpty())
        return QStringLiteral("there is no %1 (%2 is not set); start it on a desktop")
            .arg(kind, QLatin1String(variable));
    return QStringLiteral("could not connect to the %1 %2").arg(kind, address);
}

QString reason(const QString& fatalMessage)
{
    const QString firstWarning = keptMessages.isEmpty() ? QString() : keptMessages.first().text;
    if (const QString plugin = missingPlugin(firstWarning); !plugin.isEmpty())
        return plugin;
    if (firstWarning.startsWith(QLatin1String("Failed to create wl_display")))
        return notConnected(QStringLiteral("Wayland compositor"), "WAYLAND_DISPLAY");
    if (firstWarning.contains(QLatin1String("could not connect to display")))
        return notConnected(QStringLiteral("display"), "DISPLAY");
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
    // Restored before the replay, so that a message raised meanwhile does not grow the list being
    // walked.
    qInstallMessageHandler(previousHandler);
    // Messages kept back on a start that went well are still the user's to see.
    for (const KeptMessage& kept : std::as_const(keptMessages))
        previousHandler(kept.type, QMessageLogContext(), kept.text);
    keptMessages.clear();
}
