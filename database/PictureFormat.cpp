/*
 * Tells a picture's format from its bytes alone. pictureFormatOf() tries the formats that have a
 * Kind of their own, then the signature table, then SVG, and the first match wins; bytes that
 * match nothing give a default PictureFormat. readerFormat() turns the kind found into a format
 * name.
 */
#include "PictureFormat.h"

#include <QtEndian>

#include <array>

namespace {

using Kind = PictureFormat::Kind;

struct Signature {
    // Not always 0, since some formats put a length before their mark.
    qsizetype offset;
    // A view without a copy, valid because the table is built from literals, which live as long as
    // the program.
    QByteArrayView bytes;
    const char* name;
};

// From a literal, NUL bytes included (QByteArrayView would stop at the first).
template <qsizetype Size>
constexpr Signature signature(qsizetype offset, const char (&bytes)[Size], const char* name)
{
    // Size counts the NUL that ends the literal: "II*\0" has Size 5 and gives 4 bytes.
    return {offset, QByteArrayView(bytes, Size - 1), name};
}

// Formats a file named like a photo may hold instead, by the bytes they begin with.
const std::array Signatures{
    signature(0, "\x1f\x8b", "gzip-compressed"),
    signature(0, "PK\x03\x04", "ZIP archive"),
    signature(0, "7z\xbc\xaf\x27\x1c", "7z archive"),
    signature(0, "Rar!", "RAR archive"),
    signature(0, "%PDF", "PDF"),
    signature(0, "II*\0", "TIFF"),
    signature(0, "MM\0*", "TIFF"),
    signature(8, "WEBP", "WebP"),
    signature(4, "ftypavif", "AVIF"),
    signature(4, "ftypheic", "HEIF"),
    signature(4, "ftypheix", "HEIF"),
    signature(4, "ftypmif1", "HEIF"),
    signature(0, "\0\0\0\x0cjP  \r\n\x87\n", "JPEG 2000"),
    signature(0, "\xff\x4f\xff\x51", "JPEG 2000"),
    signature(0, "\0\0\0\x0cJXL \r\n\x87\n", "JPEG XL"),
    signature(0, "\xff\x0a", "JPEG XL"),
    signature(0, "8BPS", "Photoshop"),
    signature(0, "\0\0\x01\0", "ICO"),
    signature(0, "\x8aMNG", "MNG"),
    signature(0, "/* XPM */", "XPM"),
};

bool isText(QByteArrayView bytes)
{
    // Bytes from 0x80 up pass, so UTF-8 text counts as text; a NUL does not.
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

// XML text that holds an svg element near its start.
bool isSvg(QByteArrayView bytes)
{
    QByteArrayView head = bytes.first(qMin<qsizetype>(bytes.size(), 4096));
    // The byte order mark has to go first: trimmed() does not remove it, and the text would then
    // not start with '<'.
    if (head.startsWith("\xef\xbb\xbf"))
        head = head.sliced(3);
    head = head.trimmed();
    return head.startsWith('<') && isText(head) && head.contains("<svg");
}

// A BMP file header followed by one of the info headers Windows has defined.
bool isBmp(QByteArrayView bytes)
{
    // The 4-byte size read at offset 14 ends at byte 18.
    if (bytes.size() < 18 || !bytes.startsWith("BM"))
        return false;
    // Bytes 28 00 00 00 give 40, which is accepted. Two letters alone would match too many other
    // files.
    const quint32 infoSize = qFromLittleEndian<quint32>(bytes.data() + 14);
    for (const quint32 size : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u})
        if (infoSize == size)
            return true;
    return false;
}

} // namespace

const char* PictureFormat::readerFormat() const
{
    switch (kind) {
    case Kind::Png:
        return "png";
    case Kind::Gif:
        return "gif";
    case Kind::Bmp:
        return "bmp";
    case Kind::Jpeg:
        return "jpeg";
    case Kind::Other:
    case Kind::Unknown:
        break;
    }
    return "";
}

PictureFormat pictureFormatOf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xff\xd8\xff"))
        return {Kind::Jpeg, QStringLiteral("JPEG")};
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return {Kind::Png, QStringLiteral("PNG")};
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return {Kind::Gif, QStringLiteral("GIF")};
    if (isBmp(bytes))
        return {Kind::Bmp, QStringLiteral("BMP")};
    // The length is checked first because sliced() must not start past the end; "WEBP" at offset 8
    // needs 12 bytes.
    for (const Signature& signature : Signatures)
        if (bytes.size() >= signature.offset + signature.bytes.size() &&
            bytes.sliced(signature.offset).startsWith(signature.bytes))
            return {Kind::Other, QString::fromLatin1(signature.name)};
    if (isSvg(bytes))
        return {Kind::Other, QStringLiteral("SVG")};
    return {};
}
