// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A made-up catalogue folder for timing the loader: Skelvo.cfg with the given numbers of
// indicators and degrees of damage, an overview photo per indicator and the example photos
// spread evenly over the degrees of damage, all of one size. A few distinct photo-like JPEGs
// (4:2:0, like a camera's) are encoded, on every core, and every photo name is a hard link to one
// of them in turn (a copy where links are not possible), so a large catalogue is made in
// seconds and takes the disk space of those few.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

struct CatalogueShape {
    int indicators = 4; // 1 to 30
    int degrees = 20;   // in all, spread over the indicators (at most 20 each)
    int photos = 100;   // in all: an overview per indicator, the rest examples (26 per DOD)
    QSize photoSize{1600, 1200};
    int distinctPhotos = 8;   // different pictures among them
    bool progressive = false; // progressive JPEGs, as editors and some cameras write
    // Photographs to take in turn instead of made-up photos (photoSize and progressive then do
    // not apply).
    QStringList photographs = {};

    // "survey": 28 indicators, 250 degrees of damage, 1,000 photos of 4032 x 3024;
    // "capacity": 30 x 20 degrees x 26 examples + 30 overviews = 15,630 photos of 320 x 240;
    // "progressive": 10 indicators, 100 degrees, 400 progressive photos of 5120 x 2880;
    // "small": 4 indicators, 20 degrees, 100 photos of 1600 x 1200.
    static std::optional<CatalogueShape> preset(const QString& name);
    static QStringList presetNames();
    // Empty when the shape fits a catalogue, else what is wrong with it.
    QString problem() const;
};

class SyntheticCatalogue {
public:
    explicit SyntheticCatalogue(const CatalogueShape& shape);

    QString folder() const { return m_dir.path(); }
    // Every photo file, in the order the loader reaches them.
    const QStringList& photoFiles() const { return m_photoFiles; }
    // The distinct encoded photos the names link to.
    const QStringList& distinctFiles() const { return m_distinctFiles; }
    qint64 photoFileBytes() const { return m_photoFileBytes; } // mean size of one

private:
    QTemporaryDir m_dir;
    QStringList m_photoFiles;
    QStringList m_distinctFiles;
    qint64 m_photoFileBytes = 0;
};
