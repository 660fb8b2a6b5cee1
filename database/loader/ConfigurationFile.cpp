// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfigurationFile.h"

#include "MessageText.h"
#include "RegularFile.h"

#include <QDir>

namespace {

QString tooLarge(qint64 bytes)
{
    return QStringLiteral("it is %1, more than the %2 MB a catalogue file may have")
        .arg(byteSizeText(bytes))
        .arg(MaxConfigurationBytes / (1024 * 1024));
}

} // namespace

ConfigurationFile readConfigurationFile(const QString& folder, const FolderListing& catalogue)
{
    ConfigurationFile result;
    // Folders are left out first, so a folder of this name neither hides the file nor counts as a
    // twin. The result holds indexes into catalogue.entries, the chosen entry in front and its
    // case twins after it.
    const std::vector<qsizetype> found =
        entriesNamed(catalogue, ConfigurationFileName, [](const FolderEntry& entry) {
            return entry.kind != FolderEntry::Kind::Folder;
        });
    if (found.empty()) {
        // Searched again just to word the failure: a folder of that name is told apart from
        // nothing at all.
        const bool folder =
            !entriesNamed(catalogue, ConfigurationFileName, [](const FolderEntry& e) {
                 return e.kind == FolderEntry::Kind::Folder;
             }).empty();
        result.failure = folder ? QStringLiteral("it is a folder, not a file")
                                : QStringLiteral("there is no such file");
        return result;
    }
    for (size_t i = 1; i < found.size(); ++i)
        result.caseTwins.push_back(catalogue.entries[size_t(found[i])].name);
    const FolderEntry& entry = catalogue.entries[size_t(found.front())];
    result.name = entry.name;
    if (entry.kind != FolderEntry::Kind::RegularFile) {
        result.failure = QStringLiteral("it is not a regular file (%1)").arg(entry.what);
        return result;
    }

    // Checked again on the open file: what was listed may have been replaced since.
    RegularFile file(QDir(folder).filePath(entry.name));
    switch (file.status()) {
    case RegularFile::Status::Open:
        break;
    case RegularFile::Status::NotRegular:
        result.failure = QStringLiteral("it is not a regular file (%1)").arg(file.problem());
        return result;
    default:
        result.failure = file.problem();
        return result;
    }
    if (file.size() > MaxConfigurationBytes) {
        result.failure = tooLarge(file.size());
        return result;
    }
    // One byte beyond the size, to see whether the file grew past the limit since its size was
    // taken.
    result.bytes.resize(file.size() + 1);
    const qint64 read = file.read(result.bytes.data(), result.bytes.size());
    if (read < 0) {
        result.bytes.clear();
        result.failure = file.problem();
    } else if (read > MaxConfigurationBytes) {
        // The limit is 16777216 bytes. A file of exactly that size gets a buffer of 16777217, and
        // filling it proves that at least one byte lies beyond the limit, so nothing of the file
        // is kept.
        result.bytes.clear();
        result.failure = tooLarge(read);
    } else {
        // Drops the spare byte, and more if the file has shrunk: a size of 500 makes a buffer of
        // 501, and 500 bytes read cut it back to 500.
        result.bytes.truncate(read);
    }
    return result;
}
