// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The photos of a catalogue, found by name in its Examples folder. The folder is listed once when
// loading starts; each lookup then claims the entries it matched, so that the entries nobody
// claimed can be reported. Names match without regard to case; the abbreviation is taken
// literally (wildcard characters in it match only themselves) and only names that the folder
// listed can match, so no abbreviation can reach a file outside the folder. Folders never match;
// anything else that matches (a named pipe, a link to nothing) is claimed like a file, for the
// loader to report, and a name that cannot be decoded matches nothing.

#include "FolderListing.h"

#include <QString>

#include <vector>

inline const QString PictureFolderName = QStringLiteral("Examples");

class PictureFolder {
public:
    enum class State {
        Missing,  // the catalogue folder holds no folder of that name
        Unlisted, // there is one, but it cannot be listed; error() says why
        Listed,
    };

    // Looks the picture folder up among the catalogue folder's entries and lists it.
    PictureFolder(const QString& catalogueFolder, const FolderListing& catalogue);

    State state() const { return m_state; }
    QString error() const { return m_error; }
    // The folder's name as listed ("Examples" when there is none).
    QString name() const { return m_name; }
    // Other entries named like the picture folder but for letter case; they are not read.
    const std::vector<QString>& caseTwins() const { return m_caseTwins; }

    QString filePath(const QString& fileName) const;
    // "Examples/GS.jpg": how problems name a file of the folder, control characters escaped.
    QString shownName(const QString& fileName) const;

    struct OverviewClaim {
        const FolderEntry* photo = nullptr; // null when nothing matched
        // The other matches, named in a notice and not read: names that differ from the chosen
        // one only in letter case.
        std::vector<const FolderEntry*> caseTwins;
    };
    // abbrev + ".jpg": the name spelled exactly so, or else the first match in listing order.
    OverviewClaim claimOverview(const QString& abbrev);
    // abbrev + "_" + the two-digit number + any run of characters + ".jpg", in listing order.
    std::vector<const FolderEntry*> claimExamples(const QString& abbrev, int dodNumber);
    // The entries that no lookup claimed, folders left out, in listing order.
    std::vector<const FolderEntry*> unclaimed() const;
    // Folders named like the overview photo (dodNumber 0) or the example photos of a degree of
    // damage, in listing order: never read, but the user meant them as photos.
    std::vector<const FolderEntry*> foldersNamedLike(const QString& abbrev, int dodNumber) const;

private:
    // The indexes of the entries that accept() takes and that are named abbrev + "_" + the
    // two-digit number + any run of characters + ".jpg", in listing order.
    std::vector<size_t> examplesNamed(const QString& abbrev, int dodNumber,
                                      bool (*accept)(const FolderEntry&)) const;

    State m_state = State::Missing;
    QString m_error;
    QString m_name;
    QString m_path;
    std::vector<QString> m_caseTwins;
    FolderListing m_listing;     // sorted by upperName
    std::vector<bool> m_claimed; // one per entry
};
