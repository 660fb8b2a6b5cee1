/*
 * Decodes the whole file first and then cuts it into lines in one scan. Empty lines are kept,
 * because they end lists in the catalogue and count towards line numbers.
 */
#include "ConfigurationText.h"

#include "AnsiCodePage.h"

QStringList configurationLines(QByteArrayView fileBytes)
{
    const QString text = decodeAnsiText(fileBytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}
