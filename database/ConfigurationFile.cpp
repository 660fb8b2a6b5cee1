/*
 * Finds the catalogue file in a folder listing taken beforehand and reads it whole into memory, up
 * to MaxConfigurationBytes. Name match, kind, opening, size and the bounded read follow one
 * another, and the first step to fail writes its reason to failure and ends the work. Bytes are
 * handed back only on success, while the name and its case twins are filled in early and so
 * accompany later failures too.
 */
#include "ConfigurationFile.h"

#include <QDir>
#include <QFile>

namespace {

// For example, 1572864 bytes give "1.5 MB (1572864 bytes)"; the exact count still tells apart
// sizes that round to the same tenth.
QString sizeText(qint64 bytes)
{
    return QStringLiteral("%1 MB (%2 bytes)")
        .arg(double(bytes) / (1024 * 1024), 0, 'f', 1)
        .arg(bytes);
}

QString tooLarge(qint64 bytes)
{
    return QStringLiteral("it is %1, more than the %2 MB a catalogue file may have")
        .arg(sizeText(bytes))
        .arg(MaxConfigurationBytes / (1024 * 1024));
}

} // namespace

ConfigurationFile readConfigurationFile(const QString& folder, const FolderListing& catalogue)
{
    ConfigurationFile result;
    const std::vector<qsizetype> found =
        entriesNamed(catalogue, ConfigurationFileName, [](const FolderEntry& entry) {
            return entry.kind != FolderEntry::Kind::Folder;
        });
    if (found.empty()) {
        result.failure = QStringLiteral("there is no such file");
        return result;
    }
    // The first match is the one read; other entries whose names match are only recorded.
    for (size_t i = 1; i < found.size(); ++i)
        result.caseTwins.push_back(catalogue.entries[size_t(found[i])].name);
    const FolderEntry& entry = catalogue.entries[size_t(found.front())];
    result.name = entry.name;
    if (entry.kind != FolderEntry::Kind::RegularFile) {
        result.failure = QStringLiteral("it is not a regular file (%1)").arg(entry.what);
        return result;
    }

    QFile file(QDir(folder).filePath(entry.name));
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure = file.errorString();
        return result;
    }
    if (file.size() > MaxConfigurationBytes) {
        result.failure = tooLarge(file.size());
        return result;
    }
    // At most one byte beyond the limit, in case the file grew since its size was taken; read in
    // pieces, since one read of the limit would set 16 MB aside for a file of a few kilobytes.
    constexpr qint64 PieceBytes = 64 * 1024;
    while (result.bytes.size() <= MaxConfigurationBytes) {
        const QByteArray piece =
            file.read(qMin(PieceBytes, MaxConfigurationBytes + 1 - result.bytes.size()));
        // An empty piece means either the end of the file or a read error; the error check after
        // the loop tells them apart.
        if (piece.isEmpty())
            break;
        result.bytes += piece;
    }
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.failure = file.errorString();
    } else if (result.bytes.size() > MaxConfigurationBytes) {
        result.bytes.clear();
        result.failure = tooLarge(qMax(file.size(), MaxConfigurationBytes + 1));
    }
    return result;
}
