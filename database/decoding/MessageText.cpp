// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageText.h"

#include "FolderPath.h"

namespace {

// Characters that would break a line, reorder the text around them or show nothing. A surrogate
// counts as alone here, so callers must take whole pairs out first.
bool needsEscape(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) // C0 and C1 controls, DEL
           || c == 0x2028 || c == 0x2029        // line and paragraph separators
           || c == 0x200E || c == 0x200F        // direction marks
           || (c >= 0x202A && c <= 0x202E)      // embeddings and overrides
           || (c >= 0x2066 && c <= 0x2069)      // isolates
           || (c >= 0xD800 && c <= 0xDFFF);     // a surrogate without its partner
}

void appendEscape(QString& out, char32_t c)
{
    if (c < 0x100)
        out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    else
        out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
}

// The length of the valid UTF-8 sequence at the start of bytes, or 0 when it is not one.
qsizetype utf8SequenceLength(QByteArrayView bytes)
{
    const auto byte = [&](qsizetype i) {
        return static_cast<unsigned char>(bytes[i]);
    };
    // Reads the first byte unchecked: bytes must not be empty.
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    char32_t lowest = 0;
    char32_t value = 0;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only values past
    // 0x10FFFF, so neither is accepted.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, lowest = 0x80, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, lowest = 0x800, value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, lowest = 0x10000, value = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // The lead alone does not rule these out: E0 80 80 gives 0, below 0x800, and ED A0 80 gives
    // 0xD800, a surrogate.
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString escapedText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A whole pair is copied as it is; only a half without its partner reaches needsEscape().
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (needsEscape(c.unicode())) {
            appendEscape(out, c.unicode());
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

QString shortened(QStringView text, int longest, QStringView quote)
{
    if (text.size() <= longest)
        return quote.toString() + escapedText(text) + quote.toString();
    // Counted in UTF-16 units before escaping, so the result may be longer than longest.
    qsizetype cut = longest;
    if (cut > 0 && text[cut - 1].isHighSurrogate())
        --cut; // never half a character
    return QStringLiteral("%1%2…%1 (%3 characters)")
        .arg(quote, escapedText(text.first(cut)))
        .arg(text.size());
}

} // namespace

QString shortenedText(QStringView text, int longest)
{
    return shortened(text, longest, u"");
}

QString quotedText(QStringView text, int longest)
{
    return shortened(text, longest, u"\"");
}

// Gathers valid UTF-8 into runs and escapes each byte outside them by itself, so that names
// differing only in invalid bytes still look different: 61 FF 62 becomes a\xffb.
QString escapedFileName(QByteArrayView bytes)
{
    QString out;
    qsizetype start = 0; // of the valid run not yet appended
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype length = utf8SequenceLength(bytes.sliced(i));
        if (length > 0) {
            i += length;
            continue;
        }
        // The run is empty when two invalid bytes follow each other, and then adds nothing.
        out += escapedText(QString::fromUtf8(bytes.sliced(start, i - start)));
        appendEscape(out, static_cast<unsigned char>(bytes[i]));
        // Only one byte is passed over, as a valid sequence may start at the very next one.
        start = ++i;
    }
    // The last run, which no invalid byte ended.
    out += escapedText(QString::fromUtf8(bytes.sliced(start)));
    return out;
}

QString shownFolderPath(const QString& folder)
{
    const platform::SpelledPath path = platform::absoluteFolderPath(folder);
    return path.bytes.isEmpty() ? escapedText(path.text) : escapedFileName(path.bytes);
}

QString byteSizeText(qint64 bytes)
{
    constexpr double Megabyte = 1024.0 * 1024.0;
    const double megabytes = double(bytes) / Megabyte;
    // 1610612736 bytes are 1536 MB, shown as 1.5 GB. The exact count stands beside it because
    // rounding to one decimal hides small differences: 10 bytes read as 0.0 MB.
    if (megabytes >= 1024)
        return QStringLiteral("%1 GB (%2 bytes)").arg(megabytes / 1024, 0, 'f', 1).arg(bytes);
    return QStringLiteral("%1 MB (%2 bytes)").arg(megabytes, 0, 'f', 1).arg(bytes);
}
