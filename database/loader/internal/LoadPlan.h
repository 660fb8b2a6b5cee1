// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the one pass over Skelvo.cfg found, in the order it found it: problems ready to report,
// and the photos it handed to the decode queue, each with its place in the catalogue. The photos
// decode on worker threads while the pass goes on; resolving the plan afterwards takes them in
// plan order, fills the photo slots and adds every problem to the report in that order, so the
// catalogue and its report are the same whatever the number of decode threads. Runs on the
// loading thread only.

#include "DamageDatabase.h"
#include "LoadReport.h"

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class PhotoDecodeQueue;

class LoadPlan {
public:
    void addProblem(LoadProblem::Severity severity, const QString& file, int line,
                    const QString& message);
    // A photo submitted to the queue: the overview of indicator di (dod 0) or an example of its
    // degree of damage dod. fileName is the name held with the picture, shownName the one its
    // problems carry.
    void addPhoto(int di, int dod, const QString& fileName, const QString& shownName,
                  const QString& path, int ticket);
    // After the last example photo of degree dod of indicator di: reports the photos that decoded
    // but found no free slot.
    void endExamples(int di, int dod);

    qsizetype photoCount() const { return m_photoCount; }

    // Takes every photo from the queue, in plan order, and fills the catalogue's photo slots: an
    // overview photo that decodes becomes DIPicture, and the first MaxExamples example photos of
    // a degree that decode take its slots, in listing order; a photo that does not decode takes
    // no slot. When the held limit is met (the queue gives Failure::MemoryFull), the photos held
    // stay, the rest are not loaded, and that is reported once: the same photos whatever the
    // number of threads. Never throws.
    //
    // Should memory run out all the same while the queue decodes ahead, the photos decoded ahead
    // are dropped, and from the one that failed on the photos are decoded one at a time on this
    // thread, as many as fit, as a sequential loader would.
    //
    // progress, when set, is called after each photo is taken, with the photos taken so far and
    // photoCount().
    void resolve(PhotoDecodeQueue& queue, DamageDatabase& database, LoadReport& report,
                 const std::function<void(qsizetype, qsizetype)>& progress = {}) noexcept;

private:
    enum class Kind { Problem, Photo, EndOfExamples };
    struct Entry {
        Kind kind = Kind::Problem;
        LoadProblem problem; // Kind::Problem
        int di = 0;
        int dod = 0;
        QString fileName; // Kind::Photo
        QString shownName;
        QString path;
        int ticket = -1;
    };

    std::vector<Entry> m_entries;
    qsizetype m_photoCount = 0;
};
