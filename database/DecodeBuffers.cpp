// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecodeBuffers.h"

#include <new>

namespace {

// The buffer at least bytes long, made anew (the old one freed first, so the two are never
// allocated at once) when it is shorter; null and no capacity when memory cannot be had.
template <typename Byte>
Byte* grown(std::unique_ptr<Byte[]>& buffer, qint64& capacity, qint64 bytes)
{
    if (bytes > capacity) {
        buffer.reset();
        capacity = 0;
        buffer.reset(new (std::nothrow) Byte[size_t(bytes)]);
        if (!buffer)
            return nullptr;
        capacity = bytes;
    }
    return buffer.get();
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

void DecodeBuffers::free()
{
    m_file.reset();
    m_fileCapacity = 0;
    m_image.reset();
    m_imageCapacity = 0;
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
