// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoppableBuffer.h"

// Each read asks the stop token first, then fails with -1 or passes on to QBuffer.
StoppableBuffer::StoppableBuffer(std::stop_token stop)
    : m_stop(std::move(stop))
{
}

qint64 StoppableBuffer::readData(char* data, qint64 maxSize)
{
    if (m_stop.stop_requested())
        return -1;
    return QBuffer::readData(data, maxSize);
}
