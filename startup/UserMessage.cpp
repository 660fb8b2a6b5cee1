// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserMessage.h"

#include "ToolOutput.h"

#ifdef Q_OS_WIN
#include "ConsoleText.h"
#include "MessageBox.h"
#endif

namespace {

#ifdef Q_OS_WIN
platform::StandardStreams reached{true, true};
#endif

} // namespace

void joinStartingConsole()
{
#ifdef Q_OS_WIN
    reached = platform::joinParentConsole();
#endif
}

bool showUserMessage(std::FILE* stream, const QString& text)
{
#ifdef Q_OS_WIN
    if (!(stream == stdout ? reached.output : reached.error)) {
        const QString shown = text.trimmed();
        platform::showMessageBox(
            u"Skelvo", {reinterpret_cast<const char16_t*>(shown.utf16()), size_t(shown.size())},
            stream == stdout ? platform::MessageKind::Information : platform::MessageKind::Error);
        return true;
    }
#endif
    writeText(stream, text);
    return false;
}
