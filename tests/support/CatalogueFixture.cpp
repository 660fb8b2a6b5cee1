// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogueFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// The printable characters of Windows-1252 above 127 that Latin-1 does not have at that byte.
QByteArray toWindows1252(const QString& text)
{
    // Entry i belongs to byte 0x80 + i, so the position matters: 0x20AC at index 0 becomes byte
    // 0x80. Entries equal to their own byte value, such as 0x0081 at index 1, keep the table
    // complete.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QByteArray bytes;
    for (QChar c : text) {
        char16_t u = c.unicode();
        // Stays '?' for a character that has no byte in this encoding.
        char byte = '?';
        // In these two ranges the code point and the byte are equal; only 0x80 to 0x9F needs the
        // table.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = char(u);
        } else {
            for (int i = 0; i < 32; ++i)
                if (high[i] == u)
                    byte = char(0x80 + i);
        }
        bytes.append(byte);
    }
    return bytes;
}

} // namespace

#ifndef Q_OS_WIN
void writeFileByBytes(const QByteArray& path, const QByteArray& bytes)
{
    // The path goes to the system as raw bytes, without passing through QString. Unlike
    // writeFile(), this does not create the parent folder.
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || ::write(file, bytes.constData(), size_t(bytes.size())) != bytes.size())
        qFatal("cannot write %s", path.constData());
    ::close(file);
}
#endif

CatalogueFixture::CatalogueFixture()
{
    // qFatal() ends the process, so the other methods can rely on a usable folder.
    if (!m_dir.isValid())
        qFatal("cannot make a temporary catalogue folder: %s", qPrintable(m_dir.errorString()));
}

QString CatalogueFixture::examplesFolder() const
{
    return m_dir.filePath(QStringLiteral("Examples"));
}

void CatalogueFixture::writeConfiguration(const QStringList& lines, const QByteArray& lineEnd,
                                          const QString& fileName)
{
    QByteArray bytes;
    // The last line gets its lineEnd too.
    for (const QString& line : lines)
        bytes += toWindows1252(line) + lineEnd;
    writeConfigurationBytes(bytes, fileName);
}

void CatalogueFixture::writeConfigurationBytes(const QByteArray& bytes, const QString& fileName)
{
    writeFile(fileName, bytes);
}

void CatalogueFixture::writePhoto(const QString& fileName, QSize size, const QColor& colour)
{
    QDir().mkpath(examplesFolder());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // The format is named explicitly, so the file holds JPEG data whatever its extension says.
    if (!image.save(QDir(examplesFolder()).filePath(fileName), "JPEG", 95))
        qFatal("cannot write the fixture photo %s", qPrintable(fileName));
}

void CatalogueFixture::writeFile(const QString& relativePath, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(relativePath);
    // Creates missing parent folders, so a path such as "a/b.txt" needs no preparation.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture file %s", qPrintable(path));
}

QStringList CatalogueFixture::workedExample()
{
    // An indicator is a title, an abbreviation and its description lines up to an empty line, then
    // pairs of a damage text and its three speeds up to the next empty line. BF has "---" for its
    // description. tst_zoom.cpp expects these texts, their order and the speed 60 literally.
    return {QStringLiteral("Garden shed"),
            QStringLiteral("GS"),
            QStringLiteral("Small shed of wood or sheet metal,"),
            QStringLiteral("set on a concrete slab."),
            QString(),
            QStringLiteral("Door blown in"),
            QStringLiteral("70, 60, 85"),
            QStringLiteral("Shed rolled over"),
            QStringLiteral("90, 75, 105"),
            QString(),
            QStringLiteral("Board fence"),
            QStringLiteral("BF"),
            QStringLiteral("---"),
            QStringLiteral("Boards blown out"),
            QStringLiteral("75, 65, 90"),
            QString(),
            QStringLiteral("====")};
}
