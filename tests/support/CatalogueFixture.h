// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A catalogue folder in a temporary directory, removed with the fixture: Skelvo.cfg written from
// lines or exact bytes, and photos written as real JPEG files into Examples/.

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
// A file whose path is the given bytes, which need not be valid UTF-8 (a QString path cannot hold
// such a name).
void writeFileByBytes(const QByteArray& path, const QByteArray& bytes);
#endif

class CatalogueFixture {
public:
    CatalogueFixture();

    QString folder() const { return m_dir.path(); }
    QString examplesFolder() const;

    // Lines joined and ended with lineEnd; characters above 127 are written as Windows-1252 bytes.
    void writeConfiguration(const QStringList& lines, const QByteArray& lineEnd = "\r\n",
                            const QString& fileName = QStringLiteral("Skelvo.cfg"));
    void writeConfigurationBytes(const QByteArray& bytes,
                                 const QString& fileName = QStringLiteral("Skelvo.cfg"));

    // A solid-colour JPEG photo in Examples/ (the folder is made on first use).
    void writePhoto(const QString& fileName, QSize size = QSize(64, 48),
                    const QColor& colour = QColor(128, 128, 128));
    // Any file relative to the catalogue folder, for broken photos and other clutter.
    void writeFile(const QString& relativePath, const QByteArray& bytes);

    // The worked example of the file format: two indicators, GS with two degrees of damage and
    // BF with one, ended by "====".
    static QStringList workedExample();

private:
    QTemporaryDir m_dir;
};
