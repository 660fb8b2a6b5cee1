// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureSamples.h"

#include <QBuffer>
#include <QColor>
#include <QImageWriter>
#include <QtEndian>

#include <array>

#ifdef SKELVO_TEST_TURBOJPEG
#include <turbojpeg.h>
#endif

namespace {

QByteArray segment(unsigned char marker, const QByteArray& payload)
{
    QByteArray bytes("\xFF");
    bytes += char(marker);
    // The length counts its own two bytes but not the marker: the 65-byte payload of the
    // quantisation table gives 67, written as 0x00 0x43.
    bytes += char((payload.size() + 2) >> 8);
    bytes += char((payload.size() + 2) & 0xFF);
    return bytes + payload;
}

QByteArray bigEndian16(int value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

// Quantisation table 0, all ones.
QByteArray quantisationTable()
{
    return segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\x01'));
}

QByteArray frame(unsigned char marker, int precision, QSize size, int components)
{
    QByteArray payload;
    payload += char(precision);
    // JPEG stores the height before the width.
    payload += bigEndian16(size.height());
    payload += bigEndian16(size.width());
    payload += char(components);
    // Components are numbered from 1, which scan() repeats. Each has 1 x 1 sampling (0x11) and
    // uses quantisation table 0.
    for (int c = 1; c <= components; ++c)
        payload += QByteArray(1, char(c)) + '\x11' + '\0';
    return segment(marker, payload);
}

// A Huffman table of one class (0 DC, 1 AC) whose codes of lengths 1, 2... stand for symbols.
QByteArray huffmanTable(int tableClass, const QByteArray& symbols)
{
    // counts[i] is the number of codes of length i + 1. One code per length gives '0' to the first
    // symbol, '10' to the second and so on, for at most 16 symbols.
    QByteArray counts(16, '\0');
    for (int length = 0; length < symbols.size(); ++length)
        counts[length] = 1;
    return segment(0xC4, char(tableClass << 4) + counts + symbols);
}

// A scan of the components from..to, coding coefficients first to last.
QByteArray scanHeader(int from, int to, int first, int last)
{
    QByteArray payload;
    payload += char(to - from + 1);
    for (int c = from; c <= to; ++c)
        payload += QByteArray(1, char(c)) + '\0';
    payload += char(first);
    payload += char(last);
    payload += '\0';
    return segment(0xDA, payload);
}

QByteArray scan(int components, int first, int last)
{
    return scanHeader(1, components, first, last);
}

// A scan of one component.
QByteArray scanOf(int component, int first, int last)
{
    return scanHeader(component, component, first, last);
}

// Entropy-coded bits, each 0xFF byte followed by a stuffed zero, the last byte padded with ones.
class BitWriter {
public:
    void put(quint32 bits, int count)
    {
        // The highest of the count bits goes first, as JPEG reads them.
        for (int i = count - 1; i >= 0; --i) {
            m_byte = (m_byte << 1) | ((bits >> i) & 1);
            if (++m_filled == 8)
                flushByte();
        }
    }
    QByteArray finished()
    {
        // flushByte() sets m_filled back to 0, which ends the loop. Data that already ends on a
        // byte boundary gets no padding.
        while (m_filled != 0)
            put(1, 1);
        return m_bytes;
    }

private:
    void flushByte()
    {
        m_bytes += char(m_byte);
        // A decoder would otherwise take the 0xFF for the start of a marker.
        if (m_byte == 0xFF)
            m_bytes += '\0';
        m_byte = 0;
        m_filled = 0;
    }

    QByteArray m_bytes;
    unsigned m_byte = 0;
    int m_filled = 0;
};

qint64 blocksOf(QSize size)
{
    // Partial blocks count as whole ones: 65 x 48 pixels give 9 x 6 = 54 blocks. This holds for
    // one component.
    return qint64((size.width() + 7) / 8) * ((size.height() + 7) / 8);
}

quint32 crc32(const QByteArray& bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            entries[n] = c;
        }
        return entries;
    }();
    quint32 crc = 0xFFFFFFFFu;
    // The cast below keeps bytes from 0x80 up from becoming negative where char is signed.
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

// One gzip member: a header, the raw deflate data that qCompress wraps in a length and zlib's
// header and checksum, then the CRC and length of what it inflates to.
QByteArray gzipMember(const QByteArray& inflated)
{
    const QByteArray zlib = qCompress(inflated, 9);
    const QByteArray deflate = zlib.mid(4 + 2, zlib.size() - 4 - 2 - 4);
    // The header contains zero bytes, so its length of 10 is given; as a plain C string it would
    // end at the first zero.
    return QByteArray("\x1f\x8b\x08\0\0\0\0\0\x02\x03", 10) + deflate +
           littleEndian32(crc32(inflated)) + littleEndian32(quint32(inflated.size()));
}

} // namespace

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray length(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), length.data());
    QByteArray crc(4, '\0');
    // A PNG chunk's CRC covers type and data but not the length.
    qToBigEndian<quint32>(crc32(type + data), crc.data());
    return length + type + data + crc;
}

namespace {

const QByteArray StartOfImage("\xFF\xD8");
const QByteArray EndOfImage("\xFF\xD9");

} // namespace

QByteArray compressedSvgBytes()
{
    return QByteArray::fromHex(
        "1f8b080000000000020375cc5b0a80201040d1adc82ca0919288503793e608f64087a6e5570be8fb1eae6d57"
        "52f756f6e68098cf1951443a19baa326ecb5d6f80a5092039383d180a29813b1033381b7352efc13d59a4b71"
        "506300f4f6dbf807f210156f6e000000");
}

QByteArray svgBomb(qint64 inflatedBytes)
{
    constexpr qsizetype MemberBytes = 64 << 20;
    // Gzip members in a row inflate to one stream, so the comment opened here is closed by the
    // last member, and the large member between them is compressed once and repeated.
    QByteArray bytes = gzipMember("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" "
                                  "height=\"48\"><!--");
    const QByteArray zeros = gzipMember(QByteArray(MemberBytes, '0'));
    // Rounds up to whole members: a request for 200 MB appends four of 64 MB.
    for (qint64 inflated = 0; inflated < inflatedBytes; inflated += MemberBytes)
        bytes += zeros;
    return bytes + gzipMember("--></svg>");
}

QByteArray whiteGifBytes()
{
    return QByteArray::fromHex(
        "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
}

QByteArray progressiveScanBomb(QSize size, int scans)
{
    // AC table: '0' is a run of 16384 + 14 bits of empty blocks (symbol 0xE0), so each code
    // skips 32767 blocks.
    BitWriter bits;
    // A photo of 14000 x 14000 has 1750 x 1750 = 3062500 blocks and needs 94 codes of 15 bits. The
    // last run may reach past the last block.
    for (qint64 blocks = 0; blocks < blocksOf(size); blocks += 32767) {
        bits.put(0, 1);
        bits.put(0x3FFF, 14);
    }
    const QByteArray data = bits.finished();
    QByteArray jpeg = StartOfImage + quantisationTable() + frame(0xC2, 8, size, 1) +
                      huffmanTable(1, QByteArray("\xE0\x00", 2));
    for (int s = 0; s < scans; ++s)
        jpeg += scan(1, 1, 63) + data;
    return jpeg + EndOfImage;
}

QByteArray coefficientBomb(QSize size, int components)
{
    // DC table: '0' is no change, so each block's DC takes one bit.
    BitWriter bits;
    for (qint64 block = 0; block < components * blocksOf(size); ++block)
        bits.put(0, 1);
    return StartOfImage + quantisationTable() + frame(0xC2, 8, size, components) +
           huffmanTable(0, QByteArray(1, '\0')) + scan(components, 0, 0) + bits.finished() +
           EndOfImage;
}

QByteArray emptyScanBomb(QSize size, int components, int scans)
{
    QByteArray jpeg = StartOfImage + quantisationTable() + frame(0xC2, 8, size, components) +
                      huffmanTable(0, QByteArray(1, '\0')) +
                      huffmanTable(1, QByteArray("\xE0\x00", 2)) + scan(components, 0, 0);
    for (int s = 1; s < scans; ++s)
        jpeg += scanOf(1 + (s - 1) % components, 1, 63);
    return jpeg + EndOfImage;
}

QByteArray flatBaselineJpeg(QSize size, int components)
{
    // DC and AC tables with one code each, '0': no change of DC, end of block; one block of each
    // component a unit, as all are sampled 1:1.
    BitWriter bits;
    for (qint64 block = 0; block < blocksOf(size) * components; ++block)
        bits.put(0, 2);
    return StartOfImage + quantisationTable() + frame(0xC0, 8, size, components) +
           huffmanTable(0, QByteArray(1, '\0')) + huffmanTable(1, QByteArray(1, '\0')) +
           scan(components, 0, 63) + bits.finished() + EndOfImage;
}

QByteArray jpegOfFrame(unsigned char startOfFrame, int precision)
{
    BitWriter bits;
    // The single block's two zero bits are padded with six ones to 0x3F. The tables and scan stay
    // the same whatever frame marker is asked for.
    bits.put(0, 2);
    return StartOfImage + quantisationTable() + frame(startOfFrame, precision, QSize(8, 8), 1) +
           huffmanTable(0, QByteArray(1, '\0')) + huffmanTable(1, QByteArray(1, '\0')) +
           scan(1, 0, 63) + bits.finished() + EndOfImage;
}

namespace {

// A black PNG of that size with image data for its first rows only.
QByteArray blackPngOfRows(QSize size, int rows)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    header[8] = 1; // bit depth; colour type 0, grey
    // Each row: filter type 0 and its bits, all zero.
    const QByteArray data(qsizetype(rows) * (1 + (size.width() + 7) / 8), '\0');
    // qCompress gives the zlib stream PNG wants, after a length of its own.
    const QByteArray zlib = qCompress(data, 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) + pngChunk("IDAT", zlib) +
           pngChunk("IEND", QByteArray());
}

} // namespace

QByteArray flatRgbPng(QSize size)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    header[8] = 8;  // bit depth
    header[9] = 2;  // colour type: RGB
    header[12] = 1; // Adam7 interlacing: seven passes, twice the work of decoding
    // Each pass's rows: filter type 0 and its pixels.
    struct Pass {
        int x, y, dx, dy;
    };
    constexpr Pass Passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                               {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray rows;
    for (const Pass& pass : Passes) {
        const int width = (size.width() - pass.x + pass.dx - 1) / pass.dx;
        const int height = (size.height() - pass.y + pass.dy - 1) / pass.dy;
        if (width > 0 && height > 0)
            rows += (QByteArray(1, '\0') + QByteArray("\x5A\x78\xA0", 3).repeated(width))
                        .repeated(height);
    }
    const QByteArray zlib = qCompress(rows, 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) + pngChunk("IDAT", zlib) +
           pngChunk("IEND", QByteArray());
}

QByteArray flatProgressiveJpeg(QSize size)
{
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(QColor(120, 120, 120));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return buffer.data();
}

QByteArray blackPng(QSize size)
{
    return blackPngOfRows(size, size.height());
}

QByteArray blackPngShortOfRows(QSize size)
{
    return blackPngOfRows(size, size.height() / 2);
}

#ifdef SKELVO_TEST_TURBOJPEG
QByteArray cmykJpeg(const QImage& inks, bool progressive)
{
    const QImage argb = inks.convertToFormat(QImage::Format_ARGB32);
    QByteArray pixels;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            pixels += char(qRed(pixel));
            pixels += char(qGreen(pixel));
            pixels += char(qBlue(pixel));
            pixels += char(qAlpha(pixel));
        }
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int failed =
        tjCompress2(handle, reinterpret_cast<const unsigned char*>(pixels.constData()),
                    argb.width(), 0, argb.height(), TJPF_CMYK, &jpeg, &size, TJSAMP_444, 90,
                    progressive ? TJFLAG_PROGRESSIVE : 0);
    QByteArray bytes =
        failed ? QByteArray() : QByteArray(reinterpret_cast<char*>(jpeg), qsizetype(size));
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}
#endif

QByteArray withPngChunks(const QByteArray& png, const QByteArray& chunks)
{
    // The signature (8 bytes) and IHDR (25) come first.
    return png.left(33) + chunks + png.mid(33);
}

QByteArray compressedTextChunk(qint64 inflatedBytes)
{
    // Keyword, its NUL, compression method 0 (zlib), then the zlib stream of the text.
    const QByteArray text(qsizetype(inflatedBytes), 'a');
    return pngChunk("zTXt", QByteArray("Comment", 8) + char(0) + qCompress(text, 9).mid(4));
}

QByteArray gifOfFrame(QSize screen, QRect frame)
{
    QByteArray gif = whiteGifBytes();
    const auto put = [&gif](int at, int value) {
        qToLittleEndian<quint16>(quint16(value), gif.data() + at);
    };
    put(6, screen.width());
    put(8, screen.height());
    gif[22] = char((3 << 2) | 1); // graphic control: restore what was under it; transparency
    put(28, frame.x());
    put(30, frame.y());
    put(32, frame.width());
    put(34, frame.height());
    return gif;
}
