// SPDX-License-Identifier: GPL-3.0-or-later
#include "JpegStructure.h"

#include <algorithm>
#include <cstring>

namespace {

using Process = JpegStructure::Process;

// Markers: start of frame (C0 to CF but for C4, C8 and CC), start of scan, the EXIF block (APP1),
// the hierarchical file's header (DHP), end of image; restart markers and TEM stand alone.
constexpr unsigned char StartOfScan = 0xDA;
constexpr unsigned char App1 = 0xE1;
constexpr unsigned char DefineHierarchical = 0xDE;
constexpr unsigned char EndOfImage = 0xD9;

bool isStartOfFrame(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool standsAlone(unsigned char marker)
{
    return (marker >= 0xD0 && marker <= 0xD8) || marker == 0x01;
}

Process processOf(unsigned char frameMarker)
{
    if ((frameMarker >= 0xC5 && frameMarker <= 0xC7) || frameMarker >= 0xCD)
        return Process::Hierarchical; // the differential frames
    switch (frameMarker & 0x03) {
    case 2:
        return Process::Progressive;
    case 3:
        return Process::Lossless;
    default:
        return Process::Sequential;
    }
}

class Bytes {
public:
    explicit Bytes(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    qsizetype size() const { return m_bytes.size(); }
    unsigned at(qsizetype i) const { return static_cast<unsigned char>(m_bytes[i]); }
    bool has(qsizetype from, qsizetype count) const
    {
        return from >= 0 && count >= 0 && from <= size() - count;
    }
    unsigned bigEndian16(qsizetype i) const { return at(i) << 8 | at(i + 1); }

    // The offset of the marker that ends the entropy-coded data starting at from: a 0xFF not
    // followed by a stuffed zero, a restart marker or another 0xFF; size() when there is none.
    qsizetype endOfEntropyCodedData(qsizetype from) const
    {
        const char* data = m_bytes.data();
        for (qsizetype i = from; i < size();) {
            const void* found = std::memchr(data + i, 0xFF, size_t(size() - i));
            if (!found)
                break;
            i = static_cast<const char*>(found) - data;
            if (i + 1 >= size())
                break;
            const unsigned next = at(i + 1);
            if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
                return i;
            i += next == 0xFF ? 1 : 2;
        }
        return size();
    }

private:
    QByteArrayView m_bytes;
};

// The TIFF orientation tag of an EXIF block, 1 to 8, read as Qt's JPEG reader reads it (the
// first value found in up to ten directories); 0 when there is none.
int exifOrientation(QByteArrayView segment)
{
    if (!segment.startsWith(QByteArrayView("Exif\0\0", 6)))
        return 0;
    const Bytes tiff(segment.sliced(6));
    if (!tiff.has(0, 8))
        return 0;
    const bool little = tiff.at(0) == 'I' && tiff.at(1) == 'I';
    if (!little && !(tiff.at(0) == 'M' && tiff.at(1) == 'M'))
        return 0;
    const auto read16 = [&](qsizetype i) {
        return little ? tiff.at(i) | tiff.at(i + 1) << 8 : tiff.bigEndian16(i);
    };
    const auto read32 = [&](qsizetype i) {
        return little ? quint32(read16(i)) | quint32(read16(i + 2)) << 16
                      : quint32(read16(i)) << 16 | quint32(read16(i + 2));
    };
    if (read16(2) != 42)
        return 0;
    qsizetype directory = read32(4);
    qsizetype passed = 8; // directories only lie ahead, so that a loop of them ends
    for (int count = 0; count < 10 && directory >= passed && tiff.has(directory, 2); ++count) {
        const unsigned entries = read16(directory);
        for (unsigned entry = 0; entry < entries; ++entry) {
            const qsizetype at = directory + 2 + qsizetype(entry) * 12;
            if (!tiff.has(at, 12))
                return 0;
            if (read16(at) != 0x0112)
                continue;
            const unsigned type = read16(at + 2);
            const quint32 values = read32(at + 4);
            const unsigned value = read16(at + 8);
            return type == 3 && values == 1 && value >= 1 && value <= 8 ? int(value) : 0;
        }
        const qsizetype next = directory + 2 + qsizetype(entries) * 12;
        if (!tiff.has(next, 4) || read32(next) == 0)
            return 0;
        passed = next + 4;
        directory = read32(next);
    }
    return 0;
}

// As Qt's JPEG reader turns the orientation into its transformations.
QImageIOHandler::Transformations transformationOf(int orientation)
{
    using Handler = QImageIOHandler;
    switch (orientation) {
    case 2:
        return Handler::TransformationMirror;
    case 3:
        return Handler::TransformationRotate180;
    case 4:
        return Handler::TransformationFlip;
    case 5:
        return Handler::TransformationFlipAndRotate90;
    case 6:
        return Handler::TransformationRotate90;
    case 7:
        return Handler::TransformationMirrorAndRotate90;
    case 8:
        return Handler::TransformationRotate270;
    default:
        return Handler::TransformationNone;
    }
}

void readFrame(const Bytes& bytes, qsizetype at, qsizetype length, unsigned char marker,
               JpegStructure& jpeg)
{
    if (length < 6)
        return;
    if (jpeg.process != Process::Hierarchical)
        jpeg.process = processOf(marker);
    jpeg.precision = int(bytes.at(at));
    jpeg.size = QSize(int(bytes.bigEndian16(at + 3)), int(bytes.bigEndian16(at + 1)));
    const int declared = int(bytes.at(at + 5));
    jpeg.componentCount = 0;
    for (int c = 0; c < declared && c < JpegStructure::MaxComponents && 6 + 3 * c + 3 <= length;
         ++c) {
        const unsigned sampling = bytes.at(at + 6 + 3 * c + 1);
        jpeg.components[size_t(c)] = {int(bytes.at(at + 6 + 3 * c)),
                                      int(std::clamp(sampling >> 4, 1u, 4u)),
                                      int(std::clamp(sampling & 0x0F, 1u, 4u))};
        ++jpeg.componentCount;
    }
}

// The blocks a scan passes over: those of each component it names, as the frame declares them.
qint64 blocksOfScan(const Bytes& bytes, qsizetype at, qsizetype length, const JpegStructure& jpeg)
{
    if (length < 1)
        return 0;
    const int named = int(bytes.at(at));
    qint64 blocks = 0;
    for (int s = 0; s < named && 1 + 2 * s < length; ++s)
        for (int c = 0; c < jpeg.componentCount; ++c)
            if (jpeg.components[size_t(c)].id == int(bytes.at(at + 1 + 2 * s))) {
                blocks += jpeg.componentBlocks(c);
                break;
            }
    return blocks;
}

} // namespace

bool JpegStructure::buffersWholePhoto() const
{
    return process == Process::Progressive || firstScanComponents < componentCount;
}

qint64 JpegStructure::coefficientBytes() const
{
    return buffersWholePhoto() ? blocks() * 64 * 2 : 0;
}

qint64 JpegStructure::componentBlocks(int component) const
{
    if (component < 0 || component >= componentCount || size.isEmpty())
        return 0;
    int most[2] = {1, 1};
    for (int c = 0; c < componentCount; ++c) {
        most[0] = std::max(most[0], components[size_t(c)].horizontal);
        most[1] = std::max(most[1], components[size_t(c)].vertical);
    }
    // As libjpeg sizes them: each component's blocks, rounded up to whole sampling units.
    const auto blocks = [](qint64 pixels, int factor, int most) {
        const qint64 count = (pixels * factor + most * 8 - 1) / (most * 8);
        return (count + factor - 1) / factor * factor;
    };
    const Component& sampled = components[size_t(component)];
    return blocks(size.width(), sampled.horizontal, most[0]) *
           blocks(size.height(), sampled.vertical, most[1]);
}

qint64 JpegStructure::blocks() const
{
    qint64 total = 0;
    for (int c = 0; c < componentCount; ++c)
        total += componentBlocks(c);
    return total;
}

JpegStructure readJpegStructure(QByteArrayView data)
{
    JpegStructure jpeg;
    const Bytes bytes(data);
    bool framed = false; // the first frame header read; a hierarchical file has several
    bool orientationRead = false;
    qsizetype at = 2; // after the start of image
    while (bytes.has(at, 2)) {
        if (bytes.at(at) != 0xFF) { // bytes between segments, which libjpeg skips
            ++at;
            continue;
        }
        const unsigned char marker = static_cast<unsigned char>(bytes.at(at + 1));
        if (marker == 0xFF) { // fill
            ++at;
            continue;
        }
        if (marker == EndOfImage)
            break;
        if (standsAlone(marker)) {
            at += 2;
            continue;
        }
        if (!bytes.has(at + 2, 2))
            break;
        const qsizetype length = bytes.bigEndian16(at + 2);
        if (length < 2 || !bytes.has(at + 2, length))
            break;
        const qsizetype segment = at + 4;
        if (isStartOfFrame(marker) && !framed) {
            readFrame(bytes, segment, length - 2, marker, jpeg);
            framed = true;
        } else if (marker == DefineHierarchical) {
            jpeg.process = Process::Hierarchical;
        } else if (marker == App1 && !orientationRead) {
            const int orientation = exifOrientation(data.sliced(segment, length - 2));
            orientationRead = orientation != 0;
            jpeg.orientation = transformationOf(orientation);
        } else if (marker == StartOfScan) {
            if (++jpeg.scans == 1 && length > 2)
                jpeg.firstScanComponents = int(bytes.at(segment));
            jpeg.scanBlocks += blocksOfScan(bytes, segment, length - 2, jpeg);
            const qsizetype data = at + 2 + length;
            at = bytes.endOfEntropyCodedData(data);
            jpeg.codedBytes += at - data;
            continue;
        }
        at += 2 + length;
    }
    return jpeg;
}
