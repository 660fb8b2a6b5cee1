// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFormat.h"

#include <QtEndian>

#include <climits>

#include <array>

namespace {

using Kind = PictureFormat::Kind;

struct Signature {
    qsizetype offset;
    QByteArrayView bytes;
    const char* name;
};

// From a literal, NUL bytes included (QByteArrayView would stop at the first).
template <qsizetype Size>
constexpr Signature signature(qsizetype offset, const char (&bytes)[Size], const char* name)
{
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
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

// XML text that holds an svg element near its start.
bool isSvg(QByteArrayView bytes)
{
    QByteArrayView head = bytes.first(qMin<qsizetype>(bytes.size(), 4096));
    if (head.startsWith("\xef\xbb\xbf"))
        head = head.sliced(3);
    head = head.trimmed();
    return head.startsWith('<') && isText(head) && head.contains("<svg");
}

// A BMP file header followed by one of the info headers Windows has defined.
bool isBmp(QByteArrayView bytes)
{
    if (bytes.size() < 18 || !bytes.startsWith("BM"))
        return false;
    const quint32 infoSize = qFromLittleEndian<quint32>(bytes.data() + 14);
    for (const quint32 size : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u})
        if (infoSize == size)
            return true;
    return false;
}

// The GIF's image as Qt's reader allocates it at the first frame's descriptor. The blocks before
// it are passed over by their lengths alone, one step a block. Without a descriptor in the bytes
// no image is allocated, and the screen is what the header declares.
QSize gifImageSize(QByteArrayView bytes)
{
    const auto word = [&bytes](qsizetype at) {
        return int(qFromLittleEndian<quint16>(bytes.data() + at));
    };
    QSize screen(word(6), word(8));
    const auto flags = static_cast<unsigned char>(bytes[10]);
    qsizetype at = 13 + ((flags & 0x80) ? 3 << ((flags & 7) + 1) : 0); // the global colour table
    while (at < bytes.size()) {
        if (bytes[at] == ',') { // image descriptor: left, top, width, height
            if (bytes.size() - at < 9)
                break;
            if (screen.width() == 0)
                screen.setWidth(word(at + 1) + word(at + 5));
            if (screen.height() == 0)
                screen.setHeight(word(at + 3) + word(at + 7));
            break;
        }
        if (bytes[at] != '!') // the trailer, or what the reader stops at
            break;
        // An extension: its label, then data blocks, each after its length, up to an empty one.
        at += 2;
        while (at < bytes.size() && bytes[at] != 0)
            at += 1 + static_cast<unsigned char>(bytes[at]);
        ++at;
    }
    return screen;
}

// The image header's size: PNG's IHDR chunk (and 16-bit samples), GIF's image, BMP's info header
// (whose height is negative for rows stored top down).
PictureFormat bitmap(Kind kind, const char* name, QByteArrayView bytes)
{
    PictureFormat format{kind, QString::fromLatin1(name), QSize(), 4};
    const char* data = bytes.data();
    if (kind == Kind::Png && bytes.size() >= 25 && bytes.sliced(12).startsWith("IHDR")) {
        format.size = QSize(int(qMin<quint32>(qFromBigEndian<quint32>(data + 16), INT_MAX)),
                            int(qMin<quint32>(qFromBigEndian<quint32>(data + 20), INT_MAX)));
        format.bytesPerPixel = bytes[24] == 16 ? 8 : 4;
    } else if (kind == Kind::Gif && bytes.size() >= 13) {
        format.size = gifImageSize(bytes);
    } else if (kind == Kind::Bmp && bytes.size() >= 26) {
        if (qFromLittleEndian<quint32>(data + 14) == 12)
            format.size =
                QSize(qFromLittleEndian<quint16>(data + 18), qFromLittleEndian<quint16>(data + 20));
        else
            format.size = QSize(
                int(qMin<qint64>(qAbs(qint64(qFromLittleEndian<qint32>(data + 18))), INT_MAX)),
                int(qMin<qint64>(qAbs(qint64(qFromLittleEndian<qint32>(data + 22))), INT_MAX)));
    }
    return format;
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
        return {Kind::Jpeg, QStringLiteral("JPEG"), QSize(), 4};
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return bitmap(Kind::Png, "PNG", bytes);
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return bitmap(Kind::Gif, "GIF", bytes);
    if (isBmp(bytes))
        return bitmap(Kind::Bmp, "BMP", bytes);
    for (const Signature& signature : Signatures)
        if (bytes.size() >= signature.offset + signature.bytes.size() &&
            bytes.sliced(signature.offset).startsWith(signature.bytes))
            return {Kind::Other, QString::fromLatin1(signature.name), QSize(), 4};
    if (isSvg(bytes))
        return {Kind::Other, QStringLiteral("SVG"), QSize(), 4};
    return {};
}
