// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A JPEG file's structure as its markers tell it, read before anything is decoded: the kind of
// JPEG (its coding process and sample precision), its size and components, how many scans it
// has and the orientation its EXIF block gives. That is what decides, before decoding, whether
// the photo can be decoded at all, how long it takes (libjpeg passes over the whole photo once
// per scan) and how much memory it takes. Reads nothing but the bytes given, allocates nothing
// and checks nothing else: the decoder itself tells a damaged file.

#include <QByteArrayView>
#include <QImageIOHandler>
#include <QSize>

#include <array>

struct JpegStructure {
    enum class Process {
        None, // no frame header found
        Sequential,
        Progressive,
        Lossless,
        Hierarchical,
    };
    struct Component {
        int id = 0;         // as scans name it
        int horizontal = 1; // sampling factors, 1 to 4
        int vertical = 1;
    };
    // libjpeg reads at most this many components.
    static constexpr int MaxComponents = 10;

    Process process = Process::None;
    int precision = 0; // bits per sample
    QSize size;        // as the frame header declares it
    int componentCount = 0;
    std::array<Component, MaxComponents> components{};
    int scans = 0;
    int firstScanComponents = 0;
    // The blocks of 8 x 8 samples that the scans pass over, each scan those of its components,
    // and the bytes of their entropy-coded data: the work of decoding them, and what pays for it.
    qint64 scanBlocks = 0;
    qint64 codedBytes = 0;
    QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone;

    // True when libjpeg keeps the coefficients of the whole photo while it decodes: for a
    // progressive file, and for one whose first scan holds only some of the components.
    bool buffersWholePhoto() const;
    // The bytes of those coefficients: 64 of 2 bytes per 8 x 8 block of every component, at the
    // declared size whatever the size decoded to. 0 when they are not kept.
    qint64 coefficientBytes() const;
    // The blocks of a component as libjpeg keeps them (rounded up to whole sampling units), and
    // of all of them.
    qint64 componentBlocks(int component) const;
    qint64 blocks() const;
};

JpegStructure readJpegStructure(QByteArrayView jpeg);
