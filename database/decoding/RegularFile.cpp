// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegularFile.h"

// Keeps what opening the path gave until destruction closes its handle; a failed read reports
// through the same problem text.
RegularFile::RegularFile(const QString& path)
    : m_file(platform::openForReading(path))
{
}

RegularFile::~RegularFile()
{
    platform::closeFile(m_file.handle);
}

qint64 RegularFile::read(char* bytes, qint64 capacity)
{
    return platform::readFromStart(m_file.handle, bytes, capacity, &m_file.problem);
}
