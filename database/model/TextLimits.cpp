// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextLimits.h"

namespace {

// Shortens text for display, either each line at its end or a whole text at its start. Both cuts
// leave room for the ellipsis within the limit and give up one more unit rather than halve a
// surrogate pair.
bool endsLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

QString shownText(const QString& text, int longest)
{
    const qsizetype kept = qMax(longest - 1, 0);
    QString shown;
    qsizetype copied = 0; // text before this index is in shown already
    qsizetype lineStart = 0;
    // Runs one step past the end, so that a last line without a break is measured too.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !endsLine(text[i]))
            continue;
        // With longest 5, "abcdefgh" gives cut 4 and "abcd…"; copying resumes at the line's break,
        // which is kept.
        if (i - lineStart > longest) {
            qsizetype cut = lineStart + kept;
            if (cut > lineStart && text[cut - 1].isHighSurrogate())
                --cut;
            shown += QStringView(text).sliced(copied, cut - copied);
            shown += QChar(0x2026); // …
            copied = i;
        }
        lineStart = i + 1;
    }
    if (copied == 0)
        return text; // nothing cut: the same string, shared
    shown += QStringView(text).sliced(copied);
    return shown;
}

QString shownEnd(const QString& text, int longest)
{
    if (text.size() <= longest)
        return text;
    qsizetype start = text.size() - qMax(longest - 1, 0);
    if (start < text.size() && text[start].isLowSurrogate())
        ++start;
    return QChar(0x2026) + text.sliced(start);
}
