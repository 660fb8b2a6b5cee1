// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfigurationText.h"

#include "AnsiCodePage.h"
#include "MessageText.h"

#include <QStringDecoder>

namespace {

// Decodes a whole configuration file at once, then hands its text out line by line. The
// constructor picks the encoding from a leading mark or from the bytes themselves and fills
// m_text. nextLine moves m_next past one line and its break, while linesAfter counts from m_next
// without moving it. Lines are views into m_text, not copies.
constexpr char Utf8Mark[] = "\xEF\xBB\xBF";

bool beyondAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// UTF-16 whose lone surrogates, and a last byte without its pair, are read as U+FFFD.
QString decodedUtf16(QByteArrayView bytes, bool littleEndian, bool& invalid)
{
    const bool odd = bytes.size() % 2 != 0;
    QStringDecoder decoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    // The decoder gets whole code units only; a left-over byte is stood for by the character
    // appended at the end. Five bytes give two units and one U+FFFD.
    QString text = decoder(bytes.first(bytes.size() - (odd ? 1 : 0)));
    invalid = odd || decoder.hasError();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A proper pair is stepped over as a whole, so its low half is not taken for a lone
        // surrogate on the next turn.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
            invalid = true;
        }
    }
    if (odd)
        text.append(QChar::ReplacementCharacter);
    return text;
}

} // namespace

ConfigurationText::ConfigurationText(QByteArray bytes)
{
    if (bytes.startsWith(Utf8Mark)) {
        const QByteArrayView body = QByteArrayView(bytes).sliced(3);
        m_encoding = Encoding::Utf8WithMark;
        m_invalidBytes = !body.isValidUtf8();
        m_text = QString::fromUtf8(body);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.startsWith("\xFF\xFE");
        m_encoding = little ? Encoding::Utf16LittleEndian : Encoding::Utf16BigEndian;
        m_text = decodedUtf16(QByteArrayView(bytes).sliced(2), little, m_invalidBytes);
    } else if (beyondAscii(bytes) && bytes.isValidUtf8()) {
        m_encoding = Encoding::Utf8;
        m_text = QString::fromUtf8(bytes);
    } else {
        m_text = decodeAnsiText(bytes);
    }
}

QString ConfigurationText::encodingName() const
{
    return m_encoding == Encoding::Utf16LittleEndian || m_encoding == Encoding::Utf16BigEndian
               ? QStringLiteral("UTF-16")
               : QStringLiteral("UTF-8");
}

bool ConfigurationText::nextLine(QStringView& line)
{
    const qsizetype size = m_text.size();
    if (m_next >= size)
        return false;
    const QChar* text = m_text.constData();
    qsizetype end = m_next;
    while (end < size && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    line = QStringView(m_text).sliced(m_next, end - m_next);
    // The line is already cut off, so end may move on to the LF and the pair counts as one break.
    // In "a\r\nb" end goes from 1 to 2 and the next line starts at 3.
    if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n')
        ++end;
    // A last line without a break leaves m_next one past the size, which the test at the top and
    // the loop in linesAfter both take as the end.
    m_next = end + 1;
    ++m_lineNumber;
    return true;
}

int ConfigurationText::linesAfter() const
{
    const qsizetype size = m_text.size();
    int lines = 0;
    bool inLine = false; // inside a line not yet ended
    for (qsizetype i = m_next; i < size; ++i) {
        const QChar c = m_text.at(i);
        if (c == u'\r' || c == u'\n') {
            ++lines;
            inLine = false;
            if (c == u'\r' && i + 1 < size && m_text.at(i + 1) == u'\n')
                ++i;
        } else {
            inLine = true;
        }
    }
    // Text after the last break is one more line, as nextLine would give it: "a\nb" counts 2,
    // "a\n" counts 1.
    return lines + (inLine ? 1 : 0);
}
