// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeifLayout.h"

#include "HevcPictureSize.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <climits>
#include <functional>
#include <optional>

namespace {

// A grid has at most 256 rows and 256 columns of tiles; more references than that are not a
// picture libheif decodes.
constexpr qsizetype MostTiles = 256 * 256;
// A grid's tiles are coded pictures, an overlay's layers may be grids: no deeper.
constexpr int MostDepth = 3;

// Big-endian fields read one after another; a read past the end fails and every later one too.
class FieldReader {
public:
    explicit FieldReader(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }
    bool ok() const { return m_ok; }
    qsizetype left() const { return m_ok ? m_bytes.size() - m_at : 0; }
    // A field of that many bytes (0 to 8; 0 reads nothing and gives 0).
    quint64 read(qsizetype width)
    {
        if (width > left()) {
            m_ok = false;
            return 0;
        }
        quint64 value = 0;
        for (qsizetype i = 0; i < width; ++i)
            value = value << 8 | quint8(m_bytes[m_at + i]);
        m_at += width;
        return value;
    }
    QByteArrayView take(quint64 count)
    {
        if (count > quint64(left())) {
            m_ok = false;
            return {};
        }
        const QByteArrayView part = m_bytes.sliced(m_at, qsizetype(count));
        m_at += qsizetype(count);
        return part;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    bool m_ok = true;
};

// Calls found(type, payload) for each box laid one after another in bytes, up to the first that
// does not fit in them; false when found asks to stop.
bool forEachBox(QByteArrayView bytes,
                const std::function<bool(QByteArrayView, QByteArrayView)>& found)
{
    FieldReader reader(bytes);
    while (reader.left() >= 8) {
        quint64 size = reader.read(4);
        const QByteArrayView type = reader.take(4);
        quint64 header = 8;
        if (size == 1) {
            size = reader.read(8);
            header = 16;
        } else if (size == 0) {
            size = header + quint64(reader.left());
        }
        if (!reader.ok() || size < header)
            return true;
        const QByteArrayView payload = reader.take(size - header);
        if (!reader.ok())
            return true;
        if (!found(type, payload))
            return false;
    }
    return true;
}

QByteArrayView childBox(QByteArrayView bytes, QByteArrayView wanted)
{
    QByteArrayView child;
    forEachBox(bytes, [&](QByteArrayView type, QByteArrayView payload) {
        if (type != wanted)
            return true;
        child = payload;
        return false;
    });
    return child;
}

// Areas are added up to this, far past any limit, so that no sum overflows.
constexpr qint64 MostCounted = qint64(1) << 62;

qint64 areaOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

qint64 added(qint64 sum, qint64 more)
{
    return qMin(MostCounted, sum + more);
}

QSize sizeOf(quint64 width, quint64 height)
{
    return QSize(int(qMin<quint64>(width, INT_MAX)), int(qMin<quint64>(height, INT_MAX)));
}

// A full box's payload after its version and flags.
struct FullBox {
    int version = 0;
    quint32 flags = 0;
    QByteArrayView rest;
    bool ok = false;
};

FullBox fullBox(QByteArrayView payload)
{
    FullBox box;
    if (payload.size() < 4)
        return box;
    box.version = quint8(payload[0]);
    box.flags =
        quint32(quint8(payload[1])) << 16 | quint32(quint8(payload[2])) << 8 | quint8(payload[3]);
    box.rest = payload.sliced(4);
    box.ok = true;
    return box;
}

struct Item {
    QByteArrayView type;        // "hvc1", "grid", "iovl"...
    QSize ispe;                 // its declared size, when an ispe property says it
    QByteArrayView hvcC;        // an HEVC picture's decoder configuration
    QList<QByteArrayView> data; // where iloc puts it
    QList<quint32> parts;
    QList<quint32> auxiliaries; // its alpha plane, depth map...
};

class Layout {
public:
    explicit Layout(QByteArrayView file)
        : m_file(file)
    {
    }

    HeifLayout read()
    {
        HeifLayout layout;
        const FullBox meta = fullBox(childBox(m_file, "meta"));
        if (!meta.ok)
            return layout;
        m_meta = meta.rest;
        const FullBox pitm = fullBox(childBox(m_meta, "pitm"));
        FieldReader primary(pitm.rest);
        const auto id = quint32(primary.read(pitm.version == 0 ? 2 : 4));
        if (!pitm.ok || !primary.ok())
            return layout;
        m_items.insert(id, Item());
        if (!readReferences(id) || !readTypes() || !readProperties() || !readLocations())
            return layout;
        const Item& picture = m_items[id];
        layout.declared = picture.ispe;
        if (!picture.parts.isEmpty()) {
            const std::optional<QSize> output = outputOf(id, picture.type);
            if (!output)
                return layout;
            if (areaOf(*output) > areaOf(layout.declared))
                layout.declared = *output;
        }
        const std::optional<qint64> pixels = decodedPixels(id, 0);
        if (!pixels || layout.declared.isEmpty())
            return layout;
        layout.decodedPixels = *pixels;
        layout.tiles = picture.parts.size();
        layout.readable = true;
        return layout;
    }

private:
    // The pictures each known picture is made of and its auxiliary ones, level by level from the
    // primary; false when there are more than any picture has.
    bool readReferences(quint32 primary)
    {
        const FullBox iref = fullBox(childBox(m_meta, "iref"));
        if (!iref.ok)
            return true; // a coded picture alone
        const int idWidth = iref.version == 0 ? 2 : 4;
        QSet<quint32> level{primary};
        for (int depth = 0; depth < MostDepth && !level.isEmpty(); ++depth) {
            QList<quint32> next;
            bool fits = true;
            forEachBox(iref.rest, [&](QByteArrayView type, QByteArrayView payload) {
                FieldReader reader(payload);
                const auto from = quint32(reader.read(idWidth));
                const auto count = qsizetype(reader.read(2));
                if (!reader.ok() || count * idWidth > reader.left())
                    return true;
                for (qsizetype i = 0; i < count && fits; ++i) {
                    const auto to = quint32(reader.read(idWidth));
                    if (type == "dimg" && level.contains(from)) {
                        m_items[from].parts.append(to);
                        next.append(to);
                    } else if (type == "auxl" && level.contains(to)) {
                        m_items[to].auxiliaries.append(from);
                        next.append(from);
                    }
                    fits = m_items.size() + next.size() <= 2 * MostTiles;
                }
                return fits;
            });
            if (!fits)
                return false;
            level.clear();
            for (const quint32 id : next) {
                m_items[id];
                level.insert(id);
            }
        }
        return true;
    }

    bool readTypes()
    {
        const FullBox iinf = fullBox(childBox(m_meta, "iinf"));
        if (!iinf.ok)
            return false;
        FieldReader entries(iinf.rest);
        entries.read(iinf.version == 0 ? 2 : 4);
        forEachBox(entries.take(quint64(entries.left())),
                   [this](QByteArrayView type, QByteArrayView payload) {
                       const FullBox infe = fullBox(payload);
                       if (type != "infe" || !infe.ok || infe.version < 2)
                           return true;
                       FieldReader reader(infe.rest);
                       const auto id = quint32(reader.read(infe.version == 2 ? 2 : 4));
                       reader.read(2); // protection index
                       const QByteArrayView itemType = reader.take(4);
                       if (reader.ok() && m_items.contains(id))
                           m_items[id].type = itemType;
                       return true;
                   });
        return true;
    }

    // Each known picture's ispe and hvcC.
    bool readProperties()
    {
        const QByteArrayView iprp = childBox(m_meta, "iprp");
        QHash<quint32, QSize> ispes;
        QHash<quint32, QByteArrayView> configurations;
        quint32 index = 0;
        bool fits = true;
        forEachBox(childBox(iprp, "ipco"), [&](QByteArrayView type, QByteArrayView payload) {
            ++index;
            const FullBox ispe = fullBox(payload);
            if (type == "hvcC")
                configurations.insert(index, payload);
            if (type != "ispe" || !ispe.ok)
                return true;
            FieldReader reader(ispe.rest);
            const quint64 width = reader.read(4);
            const quint64 height = reader.read(4);
            if (reader.ok())
                ispes.insert(index, sizeOf(width, height));
            fits = ispes.size() + configurations.size() <= 4 * MostTiles;
            return fits;
        });
        if (!fits)
            return false;
        forEachBox(iprp, [&](QByteArrayView type, QByteArrayView payload) {
            const FullBox ipma = fullBox(payload);
            if (type != "ipma" || !ipma.ok)
                return true;
            FieldReader reader(ipma.rest);
            const quint64 entries = reader.read(4);
            for (quint64 entry = 0; entry < entries && reader.ok(); ++entry) {
                const auto id = quint32(reader.read(ipma.version < 1 ? 2 : 4));
                const quint64 associations = reader.read(1);
                for (quint64 a = 0; a < associations && reader.ok(); ++a) {
                    const auto property = quint32(reader.read((ipma.flags & 1) ? 2 : 1) &
                                                  ((ipma.flags & 1) ? 0x7FFF : 0x7F));
                    const auto item = m_items.find(id);
                    if (item == m_items.end())
                        continue;
                    if (ispes.contains(property))
                        item->ispe = ispes.value(property);
                    if (configurations.contains(property))
                        item->hvcC = configurations.value(property);
                }
            }
            return true;
        });
        return fits;
    }

    // Each known picture's data, extent by extent, where iloc puts it; false when an extent lies
    // outside the file.
    bool readLocations()
    {
        const FullBox iloc = fullBox(childBox(m_meta, "iloc"));
        FieldReader reader(iloc.rest);
        const quint64 sizes = reader.read(2);
        const int offsetSize = int(sizes >> 12 & 0xF);
        const int lengthSize = int(sizes >> 8 & 0xF);
        const int baseSize = int(sizes >> 4 & 0xF);
        const int indexSize = iloc.version >= 1 ? int(sizes & 0xF) : 0;
        const int idWidth = iloc.version < 2 ? 2 : 4;
        const quint64 count = reader.read(iloc.version < 2 ? 2 : 4);
        if (!iloc.ok || offsetSize > 8 || lengthSize > 8 || baseSize > 8 || indexSize > 8)
            return false;
        const QByteArrayView idat = childBox(m_meta, "idat");
        for (quint64 i = 0; i < count && reader.ok(); ++i) {
            const auto id = quint32(reader.read(idWidth));
            const quint64 method = iloc.version >= 1 ? reader.read(2) & 0xF : 0;
            reader.read(2); // data reference
            const quint64 base = reader.read(baseSize);
            const quint64 extents = reader.read(2);
            const auto item = m_items.find(id);
            for (quint64 e = 0; e < extents && reader.ok(); ++e) {
                reader.read(indexSize);
                const quint64 offset = reader.read(offsetSize);
                const quint64 length = reader.read(lengthSize);
                if (item == m_items.end())
                    continue;
                const QByteArrayView source = method == 0   ? m_file
                                              : method == 1 ? idat
                                                            : QByteArrayView();
                if (base > quint64(source.size()) || offset > quint64(source.size()) - base)
                    return false;
                const QByteArrayView from = source.sliced(qsizetype(base + offset));
                item->data.append(length == 0 ? from
                                              : from.first(qsizetype(
                                                    qMin<quint64>(length, quint64(from.size())))));
            }
        }
        return reader.ok();
    }

    // The output size a grid or overlay declares in its own description.
    std::optional<QSize> outputOf(quint32 id, QByteArrayView type)
    {
        FieldReader reader(m_items.value(id).data.value(0));
        reader.read(1); // version
        const quint64 flags = reader.read(1);
        if (type == "grid")
            reader.read(2); // rows and columns, less one
        else if (type == "iovl")
            reader.read(8); // the canvas's fill colour
        else
            return QSize();
        const int width = (flags & 1) ? 4 : 2;
        const quint64 outputWidth = reader.read(width);
        const quint64 outputHeight = reader.read(width);
        if (!reader.ok())
            return std::nullopt;
        return sizeOf(outputWidth, outputHeight);
    }

    // The pixels libheif decodes for the item: a coded picture's own, or those of the pictures a
    // derived one is made of, pasted one by one into its canvas; its auxiliary pictures' beside.
    // Nothing when a coded picture declares no size.
    std::optional<qint64> decodedPixels(quint32 id, int depth)
    {
        // Worked out once for a picture referred to again and again.
        if (const auto known = m_pixels.constFind(id); known != m_pixels.cend())
            return *known;
        const std::optional<qint64> pixels = pixelsOf(id, depth);
        m_pixels.insert(id, pixels);
        return pixels;
    }

    std::optional<qint64> pixelsOf(quint32 id, int depth)
    {
        const Item item = m_items.value(id);
        qint64 pixels = 0;
        if (item.parts.isEmpty()) {
            if (item.ispe.isEmpty())
                return std::nullopt;
            pixels = areaOf(item.ispe);
            // An HEVC picture is decoded at the size its parameter sets give, whatever ispe says.
            if (item.type == "hvc1") {
                const std::optional<QSize> coded = hevcPictureSize(item.hvcC, item.data);
                if (!coded)
                    return std::nullopt;
                pixels = qMax(pixels, areaOf(*coded));
            }
        } else {
            if (depth >= MostDepth)
                return std::nullopt;
            for (const quint32 part : item.parts) {
                const std::optional<qint64> partPixels = decodedPixels(part, depth + 1);
                if (!partPixels)
                    return std::nullopt;
                pixels = added(pixels, *partPixels);
            }
        }
        for (const quint32 auxiliary : item.auxiliaries)
            if (depth + 1 < MostDepth)
                if (const std::optional<qint64> more = decodedPixels(auxiliary, depth + 1))
                    pixels = added(pixels, *more);
        return pixels;
    }

    QByteArrayView m_file;
    QByteArrayView m_meta;
    QHash<quint32, Item> m_items;
    QHash<quint32, std::optional<qint64>> m_pixels;
};

} // namespace

HeifLayout heifLayoutOf(QByteArrayView bytes)
{
    return Layout(bytes).read();
}
