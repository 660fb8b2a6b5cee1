// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text of Skelvo.cfg, read line by line from the first line on, once. CR LF, LF alone and CR
// alone each end a line; the line break is not part of the line, and a last line without a break
// still counts.
//
// How the bytes become text: a file that begins with the UTF-8 byte-order mark is UTF-8, one that
// begins with a UTF-16 byte-order mark is UTF-16 in that byte order (Windows Notepad's "Unicode"
// is little-endian); the mark is no part of the first line. A file without a mark that is valid
// UTF-8 and holds at least one character beyond ASCII is UTF-8 too, as today's editors save it;
// every other file is 8-bit text in the Windows ANSI code page. A file of ASCII alone reads the
// same either way.

#include <QByteArray>
#include <QString>
#include <QStringView>

class ConfigurationText {
public:
    enum class Encoding {
        AnsiCodePage,
        Utf8,         // no byte-order mark: chosen because the bytes are valid UTF-8
        Utf8WithMark, // begins with the byte-order mark
        Utf16LittleEndian,
        Utf16BigEndian,
    };

    // Decodes bytes and lets them go: only the text is held afterwards.
    explicit ConfigurationText(QByteArray bytes);

    Encoding encoding() const { return m_encoding; }
    // True when a file with a byte-order mark holds bytes that are not of its encoding (a
    // sequence that is not UTF-8, a lone surrogate or odd byte in UTF-16); each is read as U+FFFD.
    bool hasInvalidBytes() const { return m_invalidBytes; }
    // "UTF-8", "UTF-16": the encoding of a file with a byte-order mark.
    QString encodingName() const;

    // The next line, valid as long as this object; false at the end of the text.
    bool nextLine(QStringView& line);
    // The 1-based number of the line nextLine gave last; 0 before the first.
    int lineNumber() const { return m_lineNumber; }
    // How many lines come after the one nextLine gave last.
    int linesAfter() const;

private:
    QString m_text;
    Encoding m_encoding = Encoding::AnsiCodePage;
    bool m_invalidBytes = false;
    qsizetype m_next = 0; // where the next line starts
    int m_lineNumber = 0;
};
