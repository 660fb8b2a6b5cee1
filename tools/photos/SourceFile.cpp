// SPDX-License-Identifier: GPL-3.0-or-later
#include "SourceFile.h"

#include "MessageText.h"
#include "PhotoDecoder.h"
#include "RegularFile.h"

#include <new>

QString readRegularFile(const QString& path, QByteArray* bytes)
{
    // Opened without waiting (a named pipe would wait for a writer), then checked as opened, so
    // that nothing can be swapped in between a check and the open.
    RegularFile file(path);
    switch (file.status()) {
    case RegularFile::Status::Open:
        break;
    case RegularFile::Status::Missing:
        // A name given on the command line that is not UTF-8 has lost its bytes on the way in.
        return path.contains(QChar::ReplacementCharacter)
                   ? QStringLiteral("its name is not valid UTF-8, so it cannot be opened by it; "
                                    "rename it")
                   : QStringLiteral("no such file");
    case RegularFile::Status::PermissionDenied:
        return QStringLiteral("permission denied");
    case RegularFile::Status::NotRegular:
        return QStringLiteral("not a regular file (%1)").arg(file.problem());
    case RegularFile::Status::Failed:
        return file.problem();
    }
    // Skelvo reads no larger photo file; a source that is larger (a disk image, a sparse file of a
    // terabyte) would only take the memory its bytes need to be refused later.
    if (file.size() > MaxPhotoBytes)
        return QStringLiteral("it is %1, more than the %2 MB a photo file may have")
            .arg(byteSizeText(file.size()))
            .arg(MaxPhotoBytes / (1024 * 1024));
    try {
        bytes->resize(file.size());
    } catch (const std::bad_alloc&) {
        return QStringLiteral("out of memory");
    }
    const qint64 read = file.read(bytes->data(), bytes->size());
    if (read < 0)
        return file.problem();
    bytes->truncate(read);
    return QString();
}
