#pragma once

// A made-up catalogue folder for timing the loader: Skelvo.cfg with the given numbers of
// indicators and degrees of damage, an overview photo per indicator and the given number of
// example photos per degree of damage, all of one size. One JPEG is encoded and every photo name
// is a hard link to it (a copy where links are not possible), so a large catalogue is made in
// seconds and takes the disk space of one photo.

#include <QSize>
#include <QString>
#include <QTemporaryDir>

struct CatalogueShape {
    int indicators = 10; // 1 to 30
    int degrees = 10;    // per indicator, 1 to 20
    int photos = 2;      // example photos per degree of damage, 0 to 26
    QSize photoSize{4032, 3024};

    int photoCount() const { return indicators * (1 + degrees * photos); }
};

class SyntheticCatalogue {
public:
    explicit SyntheticCatalogue(const CatalogueShape& shape);

    QString folder() const { return m_dir.path(); }
    qint64 photoFileBytes() const { return m_photoFileBytes; }

private:
    QTemporaryDir m_dir;
    qint64 m_photoFileBytes = 0;
};
