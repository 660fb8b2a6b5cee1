// SPDX-License-Identifier: GPL-3.0-or-later
#include "HevcPictureSize.h"

#include <climits>

namespace {

constexpr int SequenceParameterSet = 33;

// The bits of a NAL unit's payload, its emulation prevention bytes (the 3 of 00 00 03) taken out;
// a read past the end gives zeros and marks it failed.
class BitReader {
public:
    explicit BitReader(QByteArrayView nal)
        : m_nal(nal)
    {
    }
    bool ok() const { return m_ok; }
    quint32 bits(int count)
    {
        quint32 value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 1 | bit();
        return value;
    }
    // An unsigned Exp-Golomb number; more than 31 leading zeros is no number a size has.
    quint32 number()
    {
        int zeros = 0;
        while (m_ok && bit() == 0)
            if (++zeros > 31)
                m_ok = false;
        return m_ok ? quint32((quint64(1) << zeros) - 1 + bits(zeros)) : 0;
    }

private:
    quint32 bit()
    {
        if (m_used == 8) {
            if (!nextByte())
                return 0;
        }
        return quint32(m_byte >> (7 - m_used++)) & 1;
    }
    bool nextByte()
    {
        if (m_at >= m_nal.size()) {
            m_ok = false;
            return false;
        }
        if (m_zeros >= 2 && quint8(m_nal[m_at]) == 3) {
            m_zeros = 0;
            if (++m_at >= m_nal.size()) {
                m_ok = false;
                return false;
            }
        }
        m_byte = quint8(m_nal[m_at++]);
        m_zeros = m_byte == 0 ? m_zeros + 1 : 0;
        m_used = 0;
        return true;
    }

    QByteArrayView m_nal;
    qsizetype m_at = 0;
    quint8 m_byte = 0;
    int m_used = 8;
    int m_zeros = 0;
    bool m_ok = true;
};

int nalType(QByteArrayView nal)
{
    return nal.isEmpty() ? -1 : (quint8(nal[0]) >> 1) & 0x3F;
}

// The luma size a sequence parameter set (the whole NAL unit, its 2-byte header first) gives.
std::optional<QSize> parameterSetSize(QByteArrayView nal)
{
    if (nal.size() < 2)
        return std::nullopt;
    BitReader reader(nal.sliced(2));
    reader.bits(4); // video parameter set
    const int subLayers = int(reader.bits(3));
    reader.bits(1);
    reader.bits(32);
    reader.bits(32);
    reader.bits(32); // general profile, tier and level: 96 bits
    QList<bool> profilePresent;
    QList<bool> levelPresent;
    for (int i = 0; i < subLayers; ++i) {
        profilePresent.append(reader.bits(1) != 0);
        levelPresent.append(reader.bits(1) != 0);
    }
    if (subLayers > 0)
        for (int i = subLayers; i < 8; ++i)
            reader.bits(2);
    for (int i = 0; i < subLayers; ++i) {
        if (profilePresent[i]) {
            reader.bits(32);
            reader.bits(32);
            reader.bits(24); // 88 bits
        }
        if (levelPresent[i])
            reader.bits(8);
    }
    reader.number();          // its own id
    if (reader.number() == 3) // chroma format 4:4:4
        reader.bits(1);
    const quint32 width = reader.number();
    const quint32 height = reader.number();
    if (!reader.ok())
        return std::nullopt;
    return QSize(int(qMin<quint32>(width, INT_MAX)), int(qMin<quint32>(height, INT_MAX)));
}

QSize larger(QSize one, QSize other)
{
    return qint64(other.width()) * other.height() > qint64(one.width()) * one.height() ? other
                                                                                       : one;
}

} // namespace

std::optional<QSize> hevcPictureSize(QByteArrayView hvcC, const QList<QByteArrayView>& data)
{
    QSize largest(0, 0);
    bool any = false;
    bool untold = false; // a parameter set that cannot be read leaves the size untold
    const auto found = [&](QByteArrayView nal) {
        if (nalType(nal) != SequenceParameterSet)
            return;
        const std::optional<QSize> given = parameterSetSize(nal);
        untold = untold || !given;
        any = true;
        if (given)
            largest = larger(largest, *given);
    };
    // hvcC: 22 bytes of profile and sizes, the NAL length size in the last two bits of the 22nd,
    // then arrays of NAL units, each with a 16-bit length.
    if (hvcC.size() < 23)
        return std::nullopt;
    const int lengthSize = (quint8(hvcC[21]) & 3) + 1;
    qsizetype at = 23;
    for (int array = 0; array < quint8(hvcC[22]); ++array) {
        if (at + 3 > hvcC.size())
            return std::nullopt;
        const int units = quint8(hvcC[at + 1]) << 8 | quint8(hvcC[at + 2]);
        at += 3;
        for (int unit = 0; unit < units; ++unit) {
            if (at + 2 > hvcC.size())
                return std::nullopt;
            const int length = quint8(hvcC[at]) << 8 | quint8(hvcC[at + 1]);
            at += 2;
            if (length > hvcC.size() - at)
                return std::nullopt;
            found(hvcC.sliced(at, length));
            at += length;
        }
    }
    for (const QByteArrayView extent : data) {
        for (qsizetype unit = 0; unit + lengthSize <= extent.size();) {
            quint64 length = 0;
            for (int i = 0; i < lengthSize; ++i)
                length = length << 8 | quint8(extent[unit + i]);
            unit += lengthSize;
            if (length > quint64(extent.size() - unit))
                break;
            found(extent.sliced(unit, qsizetype(length)));
            unit += qsizetype(length);
        }
    }
    if (untold || !any)
        return std::nullopt;
    return largest;
}
