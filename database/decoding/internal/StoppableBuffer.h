// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Bytes in memory read as a device that fails every read once its stop is asked for, so that a
// Qt image reader decoding from it gives up within the chunk it is on: Qt's readers read their
// data as they decode it, in chunks of a few kilobytes or a row.

#include <QBuffer>

#include <stop_token>

class StoppableBuffer : public QBuffer {
public:
    explicit StoppableBuffer(std::stop_token stop);

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    std::stop_token m_stop;
};
