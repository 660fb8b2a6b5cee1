#pragma once

// The photos of a catalogue, found by name in its Examples folder. The folder is listed once when
// loading starts; each lookup then claims the names it matched, so that the names nobody claimed
// can be reported. Names match without regard to case; the abbreviation is taken literally
// (wildcard characters in it match only themselves) and only names that the folder listed can
// match, so no abbreviation can reach a file outside the folder.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

inline const QString PictureFolderName = QStringLiteral("Examples");

class PictureFolder {
public:
    explicit PictureFolder(const QString& catalogueFolder);

    bool exists() const { return m_exists; }
    // The folder's name as listed ("Examples" when there is none).
    QString name() const { return m_name; }
    QString filePath(const QString& fileName) const;
    // "Examples/GS.jpg": how problems name a file of the folder.
    QString shownName(const QString& fileName) const;

    // abbrev + ".jpg".
    std::optional<QString> claimOverview(const QString& abbrev);
    // abbrev + "_" + the two-digit number + any run of characters + ".jpg", in listing order.
    QStringList claimExamples(const QString& abbrev, int dodNumber);
    // The files that no lookup claimed, in listing order.
    QStringList unclaimed() const;

private:
    struct Entry {
        QString name;
        QString upperName;
        bool claimed = false;
    };

    bool m_exists = false;
    QString m_name;
    QString m_path;
    std::vector<Entry> m_entries; // in listing order, so sorted by upperName
};
