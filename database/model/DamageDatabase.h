// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The catalogue: up to 30 damage indicators, each with up to 20 degrees of damage, each with up
// to 26 example photos. Every table has its full size from the start and never grows; indices are
// 1-based and slot 0 is never filled, so a read past a count yields empty texts, zero speeds and
// empty pictures. The loader is the only writer; afterwards the catalogue is read-only and its
// pictures are shown by reference (QImage shares its pixels, nothing is copied).

#include <QImage>
#include <QString>

#include <array>

// A decoded photo, held at the size the photo area can show, and the name of its file as the
// picture folder lists it (without the folder). Both are empty for a slot without a photo.
struct Picture {
    QImage image;
    QString fileName;

    bool isEmpty() const { return image.isNull(); }
};

struct DegreeOfDamage {
    static constexpr int MaxExamples = 26;

    QString DODDescription;
    qint16 DODExpected = 0;
    qint16 DODLower = 0;
    qint16 DODUpper = 0;
    std::array<Picture, MaxExamples + 1> ExamplePicture;
    qint16 ExampleCount = 0;
};

struct DamageIndicator {
    static constexpr int MaxDODs = 20;

    QString DIName;
    QString DIAbbrev;
    QString DIDescription;     // description lines joined with CR LF
    QString DIDescriptionLine; // the same lines joined with four blanks
    Picture DIPicture;
    qint16 DODCount = 0;
    std::array<DegreeOfDamage, MaxDODs + 1> DOD;
};

// About 1 MB of slots before any photo: allocate it on the heap.
struct DamageDatabase {
    static constexpr int MaxIndicators = 30;

    qint16 DICount = 0;
    std::array<DamageIndicator, MaxIndicators + 1> DI;

    // Reads that never leave the tables: an index outside a table yields an empty slot.
    const DamageIndicator& indicator(int di) const;
    const DegreeOfDamage& degree(int di, int dod) const;
    const Picture& example(int di, int dod, int example) const;
};
