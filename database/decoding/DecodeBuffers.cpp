// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecodeBuffers.h"

#include "PageMemory.h"

namespace {

// Gives the buffer's pages back, if it has any.
template <typename Byte> void freed(Byte*& buffer, qint64& capacity)
{
    if (buffer)
        unmapPages(buffer, size_t(capacity));
    buffer = nullptr;
    capacity = 0;
}

// The buffer at least bytes long, mapped anew (the old pages given back first, so the two are
// never taken at once) when it is shorter; null and no capacity when memory cannot be had.
template <typename Byte> Byte* grown(Byte*& buffer, qint64& capacity, qint64 bytes)
{
    if (bytes > capacity) {
        freed(buffer, capacity);
        buffer = static_cast<Byte*>(mapPages(size_t(bytes)));
        if (!buffer)
            return nullptr;
        capacity = bytes;
    }
    return buffer;
}

} // namespace

DecodeBuffers::DecodeBuffers(DecodeBudget& budget)
    : m_budget(budget)
    , m_reservation(budget)
{
}

bool DecodeBuffers::tryHold(qint64 fileBytes, qint64 imageBytes, qint64 beyond)
{
    const qint64 total =
        qMax(m_fileCapacity, fileBytes) + qMax(m_imageCapacity, imageBytes) + beyond;
    return total <= m_reservation.held() || m_reservation.tryGrow(total - m_reservation.held());
}

bool DecodeBuffers::hold(qint64 fileBytes, qint64 imageBytes, qint64 beyond)
{
    if (tryHold(fileBytes, imageBytes, beyond))
        return true;
    // Nothing kept while waiting: the decodes waited for may need what these buffers take.
    free();
    return m_reservation.acquire(fileBytes + imageBytes + beyond);
}

DecodeBuffers::~DecodeBuffers()
{
    free();
}

void DecodeBuffers::free()
{
    freed(m_file, m_fileCapacity);
    freed(m_image, m_imageCapacity);
    m_reservation.releaseAll();
}

char* DecodeBuffers::file(qint64 bytes)
{
    return grown(m_file, m_fileCapacity, bytes);
}

QImage DecodeBuffers::image(QSize size)
{
    const qint64 bytesPerLine = qint64(size.width()) * 4;
    uchar* bits = grown(m_image, m_imageCapacity, bytesPerLine * size.height());
    if (!bits)
        return QImage();
    return QImage(bits, size.width(), size.height(), qsizetype(bytesPerLine), QImage::Format_RGB32);
}
