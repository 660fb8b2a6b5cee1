// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserMessage.h"

#include "ConsoleText.h"
#include "MessageBox.h"
#include "ToolOutput.h"

namespace {

// Both streams count as reached until joinStartingConsole() records what it found;
// showUserMessage() then chooses, per stream, between writing and a message box.
platform::StandardStreams reached{true, true};

} // namespace

void joinStartingConsole()
{
    reached = platform::joinParentConsole();
}

bool showUserMessage(std::FILE* stream, const QString& text)
{
    if (!(stream == stdout ? reached.output : reached.error)) {
        // Kept in a variable because the view passed below points into its buffer.
        const QString shown = text.trimmed();
        platform::showMessageBox(
            u"Skelvo", {reinterpret_cast<const char16_t*>(shown.utf16()), size_t(shown.size())},
            stream == stdout ? platform::MessageKind::Information : platform::MessageKind::Error);
        return true;
    }
    writeText(stream, text);
    return false;
}
