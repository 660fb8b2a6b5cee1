// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeifSamples.h"

#include <QtEndian>

namespace {

// Assembles small HEIF files in memory from nested boxes, each with a length, a four-letter type
// and a payload. hevcConfigurationCoding() writes an hvcC box for a chosen coded size, which can
// be handed to heicPictureOf() together with a different declared size. heicGridOf() instead takes
// the hvcC and coded data out of an existing file and uses them for every tile of a grid. Both
// file builders make their meta box twice, because it holds a file offset that depends on its own
// length.
QByteArray bigEndian(quint64 value, int bytes)
{
    QByteArray field(bytes, '\0');
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        field[i] = char(value & 0xFF);
    return field;
}

QByteArray box(const char* type, const QByteArray& payload)
{
    // The length counts its own 4 bytes and the type's 4, so an empty payload gives 8.
    return bigEndian(quint64(8 + payload.size()), 4) + QByteArray(type, 4) + payload;
}

QByteArray fullBox(const char* type, int version, const QByteArray& payload)
{
    // The version fills the top byte and the 24 flag bits stay zero: version 2 gives 02 00 00 00.
    return box(type, bigEndian(quint64(version) << 24, 4) + payload);
}

// The first box of that type in bytes, whole, found by its name: the fixture's boxes are few.
QByteArray boxNamed(const QByteArray& bytes, const char* type)
{
    // The length stands 4 bytes before the type. If the type is absent, indexOf() gives -1, at
    // becomes -5 and the result is empty.
    const qsizetype at = bytes.indexOf(QByteArray(type, 4)) - 4;
    return at < 0 ? QByteArray() : bytes.mid(at, qFromBigEndian<quint32>(bytes.constData() + at));
}

// Bits one after another, as HEVC's parameter sets hold them.
class BitString {
public:
    void put(quint64 value, int count)
    {
        // Highest bit first; a full byte is flushed at once, so m_used stays below 8 between
        // calls.
        for (int i = count - 1; i >= 0; --i) {
            m_byte = quint8(m_byte << 1 | ((value >> i) & 1));
            if (++m_used == 8)
                flush();
        }
    }
    // An unsigned Exp-Golomb number.
    void number(quint32 value)
    {
        // Writes value + 1 in binary after as many zeros as it has bits beyond the first: 0
        // becomes 1, and 1 becomes 010. The 64-bit sum keeps the largest quint32 from wrapping to
        // 0.
        const quint64 coded = quint64(value) + 1;
        int bits = 0;
        while ((coded >> bits) > 1)
            ++bits;
        put(0, bits);
        put(coded, bits + 1);
    }
    // Ended by a one and zeros; a 3 after two zero bytes, as the decoder takes it out.
    QByteArray finished()
    {
        // The closing one is written even on a byte boundary, which then adds a byte 0x80. This
        // alters the object, so call it once, after the last field.
        put(1, 1);
        while (m_used != 0)
            put(0, 1);
        return m_bytes;
    }

private:
    void flush()
    {
        // Two zero bytes followed by a value up to 3 would read as a start code or an escape: 00
        // 00 01 is stored as 00 00 03 01. The inserted 3 also breaks the run of zeros, so counting
        // starts afresh.
        if (m_bytes.endsWith(QByteArray(2, '\0')) && m_byte <= 3)
            m_bytes += char(3);
        m_bytes += char(m_byte);
        m_byte = 0;
        m_used = 0;
    }
    QByteArray m_bytes;
    quint8 m_byte = 0;
    int m_used = 0;
};

} // namespace

QByteArray hevcConfigurationCoding(QSize coded)
{
    BitString parameters;
    parameters.put(0x4201, 16); // NAL unit header: a sequence parameter set
    parameters.put(0, 4);       // its video parameter set
    parameters.put(0, 3);       // one sub-layer
    // The temporal nesting flag, which HEVC requires to be 1 when there is a single sub-layer.
    parameters.put(1, 1);
    parameters.put(0x01600000, 32); // Main profile
    parameters.put(0, 32);
    // HEVC stores a level as 30 times its number: 3.1 x 30 = 93.
    parameters.put(93, 32); // level 3.1, in the last of the 96 bits
    parameters.number(0);   // its own id
    parameters.number(1);   // 4:2:0
    parameters.number(quint32(coded.width()));
    parameters.number(quint32(coded.height()));
    const QByteArray nal = parameters.finished();
    // 22 bytes of profile, 4-byte NAL lengths, then one array of one NAL unit.
    QByteArray configuration(22, '\0');
    configuration[0] = 1;
    // In bits 00 001 1 11: one temporal layer, nested, and a length size minus one of 3, hence the
    // 4-byte NAL lengths.
    configuration[21] = char(0x0F);
    // 33 is the NAL type of a sequence parameter set, the same as in the header 0x4201, and 0x80
    // marks the array as complete.
    configuration += char(1) + QByteArray(1, char(0x80 | 33)) + bigEndian(1, 2) +
                     bigEndian(quint64(nal.size()), 2) + nal;
    return box("hvcC", configuration);
}

QByteArray heicPictureOf(const QByteArray& hvcC, QSize declared)
{
    const auto meta = [&](quint32 codedAt) {
        // 0x4400 announces 4-byte offsets and lengths and no base offset or index fields, which
        // fixes the width of the fields that follow.
        const QByteArray locations = bigEndian(0x4400, 2) + bigEndian(1, 2) + bigEndian(1, 2) +
                                     bigEndian(0, 2) + bigEndian(0, 2) + bigEndian(1, 2) +
                                     bigEndian(codedAt, 4) + bigEndian(0, 4);
        const QByteArray entries =
            bigEndian(1, 2) + fullBox("infe", 2, bigEndian(1, 2) + bigEndian(0, 2) + "hvc1" + '\0');
        const QByteArray ispe =
            fullBox("ispe", 0, bigEndian(declared.width(), 4) + bigEndian(declared.height(), 4));
        // Properties are numbered from 1 by their order in ipco, so hvcC must come before ispe
        // there. 0x81 is property 1 with the essential bit set.
        const QByteArray associations =
            bigEndian(1, 4) + bigEndian(1, 2) + char(2) + char(0x81) + char(2);
        return fullBox(
            "meta", 0,
            fullBox("hdlr", 0, bigEndian(0, 4) + "pict" + QByteArray(13, '\0')) +
                fullBox("pitm", 0, bigEndian(1, 2)) + fullBox("iloc", 1, locations) +
                fullBox("iinf", 0, entries) +
                box("iprp", box("ipco", hvcC + ispe) + fullBox("ipma", 0, associations)));
    };
    const QByteArray type = box("ftyp", QByteArray("heic") + bigEndian(0, 4) + "mif1heic");
    // The offset field is always 4 bytes wide, so meta(0) is as long as the final box. The 8 skips
    // the header of mdat.
    const auto codedAt = quint32(type.size() + meta(0).size() + 8);
    return type + meta(codedAt) + box("mdat", QByteArray());
}

QByteArray heicGridOf(const QByteArray& fixture, int rows, int columns, QSize tileSize,
                      QSize output)
{
    const QByteArray hvcC = boxNamed(fixture, "hvcC");
    // Drops the 8-byte box header, leaving just the coded picture.
    const QByteArray coded = boxNamed(fixture, "mdat").mid(8);
    const int tiles = rows * columns;
    const auto meta = [&](quint32 codedAt) {
        // One side above 65535 switches both to 32-bit fields, announced by the 1 in the grid's
        // second byte. Rows and columns are stored less one in a byte each, so 1 to 256 fit.
        const bool wide = output.width() > 0xFFFF || output.height() > 0xFFFF;
        const QByteArray grid = QByteArray(1, '\0') + char(wide ? 1 : 0) + char(rows - 1) +
                                char(columns - 1) + bigEndian(output.width(), wide ? 4 : 2) +
                                bigEndian(output.height(), wide ? 4 : 2);
        // Item 1 is the grid, its description in idat; items 2 on the tiles, all in mdat.
        QByteArray locations = bigEndian(0x4400, 2) + bigEndian(tiles + 1, 2);
        // The second field, 1, makes the offset count from the start of idat; the tiles below have
        // 0 there, for offsets in the file.
        locations += bigEndian(1, 2) + bigEndian(1, 2) + bigEndian(0, 2) + bigEndian(1, 2) +
                     bigEndian(0, 4) + bigEndian(grid.size(), 4);
        QByteArray entries = bigEndian(tiles + 1, 2) +
                             fullBox("infe", 2, bigEndian(1, 2) + bigEndian(0, 2) + "grid" + '\0');
        // Lists the tiles that item 1 is made from, in the grid's row by row order: 2 rows of 3
        // columns give items 2 to 7.
        QByteArray references = bigEndian(1, 2) + bigEndian(tiles, 2);
        // Properties: 1 hvcC, 2 the tiles' ispe, 3 the grid's.
        QByteArray associations = bigEndian(tiles + 1, 4) + bigEndian(1, 2) + char(1) + char(3);
        for (int tile = 2; tile <= tiles + 1; ++tile) {
            // Each tile points at the same bytes, so the coded picture is stored once however many
            // tiles there are.
            locations += bigEndian(tile, 2) + bigEndian(0, 2) + bigEndian(0, 2) + bigEndian(1, 2) +
                         bigEndian(codedAt, 4) + bigEndian(coded.size(), 4);
            entries += fullBox("infe", 2, bigEndian(tile, 2) + bigEndian(0, 2) + "hvc1" + '\0');
            references += bigEndian(tile, 2);
            associations += bigEndian(tile, 2) + char(2) + char(0x81) + char(2);
        }
        const auto ispe = [](QSize size) {
            return fullBox("ispe", 0, bigEndian(size.width(), 4) + bigEndian(size.height(), 4));
        };
        return fullBox("meta", 0,
                       fullBox("hdlr", 0, bigEndian(0, 4) + "pict" + QByteArray(13, '\0')) +
                           fullBox("pitm", 0, bigEndian(1, 2)) + fullBox("iloc", 1, locations) +
                           fullBox("iinf", 0, entries) +
                           fullBox("iref", 0, box("dimg", references)) +
                           box("iprp", box("ipco", hvcC + ispe(tileSize) + ispe(output)) +
                                           fullBox("ipma", 0, associations)) +
                           box("idat", grid));
    };
    const QByteArray type = box("ftyp", QByteArray("heic") + bigEndian(0, 4) + "mif1heic");
    const auto codedAt = quint32(type.size() + meta(0).size() + 8);
    return type + meta(codedAt) + box("mdat", coded);
}
