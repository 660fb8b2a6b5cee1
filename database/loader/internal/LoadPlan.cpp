// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoadPlan.h"

#include "MessageText.h"
#include "PhotoDecodeQueue.h"
#include "PictureFolder.h"

#include <memory>
#include <new>

namespace {

using Severity = LoadProblem::Severity;

// Memory set aside while photos fill the rest, and given back when an allocation fails, so that
// the report of it and whatever the program does next have room.
constexpr size_t ReservedBytes = 8 * 1024 * 1024;

// Records what loading found as a list of entries, then replays the list to fill the photo slots
// and the report. addProblem, addPhoto and endExamples only append; resolve walks the entries
// once, with a Resolver carrying the state from one to the next. endExamples has to follow the
// last photo of its degree, because the names left out pile up until that entry reports and clears
// them. Running out of memory does not end the walk: later photos are passed over, but later
// problems still reach the report.
QString damagedMessage(const QStringList& warnings)
{
    QStringList shown;
    for (const QString& warning : warnings)
        shown << shortenedText(warning);
    return QStringLiteral("damaged: %1; the photo is kept as far as it decodes")
        .arg(shown.join(QStringLiteral("; ")));
}

// The resolution of one plan, entry by entry.
class Resolver {
public:
    Resolver(PhotoDecodeQueue& queue, DamageDatabase& database, LoadReport& report)
        : m_queue(queue)
        , m_database(database)
        , m_report(report)
        , m_reserve(new (std::nothrow) char[ReservedBytes])
    {
    }

    bool outOfMemory() const { return m_outOfMemory; }

    void problem(const LoadProblem& problem) { m_report.add(problem); }

    // False when memory ran out while the queue decoded ahead: the caller then drops what the
    // queue holds and asks again, to decode the photo alone.
    bool photo(int di, int dod, const QString& fileName, const QString& shownName,
               const QString& path, int ticket)
    {
        // True means the photo needs no second try, not that it was loaded.
        if (m_outOfMemory)
            return true;
        DecodedPhoto decoded = m_decodingAlone ? m_queue.decodeAlone(path) : m_queue.take(ticket);
        // Meeting the held limit stops loading at once; decoding alone is tried only for
        // OutOfMemory.
        if (decoded.failure == DecodedPhoto::Failure::MemoryFull) {
            ranOutOfMemory(shownName);
            return true;
        }
        if (decoded.failure == DecodedPhoto::Failure::OutOfMemory) {
            // The first failure while decoding ahead switches to decoding alone for good and asks
            // for a second call. That call goes through decodeAlone, so another failure ends in
            // ranOutOfMemory and there is no endless retry.
            if (!m_decodingAlone) {
                m_decodingAlone = true;
                m_queue.cancelPending();
                return false;
            }
            ranOutOfMemory(shownName);
            return true;
        }
        if (decoded.failure != DecodedPhoto::Failure::None) {
            m_report.add(Severity::Warning, shownName, 0,
                         QStringLiteral("%1; the photo is left out").arg(decoded.error));
            return true;
        }
        if (dod == 0) {
            m_database.DI[di].DIPicture = Picture{std::move(decoded.image), fileName};
        } else {
            DegreeOfDamage& degree = m_database.DI[di].DOD[dod];
            if (degree.ExampleCount == DegreeOfDamage::MaxExamples) {
                m_leftOut << escapedText(fileName); // and its image is released here
                // Only an image that is dropped has its bytes released to the queue; the images
                // kept in the database are not released.
                m_queue.release(decoded.image.sizeInBytes());
                return true;
            }
            // Slots are numbered from 1: with a count of 0 the photo goes to slot 1, and slot
            // MaxExamples is the last. The count is raised after the picture is stored, so it does
            // not cover an empty slot.
            const int slot = degree.ExampleCount + 1;
            degree.ExamplePicture[slot] = Picture{std::move(decoded.image), fileName};
            degree.ExampleCount = qint16(slot);
        }
        ++m_held;
        // Warnings do not cost the photo its slot; by now the image is stored and counted.
        if (!decoded.warnings.isEmpty())
            m_report.add(Severity::Warning, shownName, 0, damagedMessage(decoded.warnings));
        return true;
    }

    void endExamples(int di, int dod)
    {
        if (!m_leftOut.isEmpty() && !m_outOfMemory)
            m_report.add(Severity::Warning, PictureFolderName, 0,
                         QStringLiteral("more than %1 example photos for degree of damage %2 of "
                                        "%3; %4 left out: %5")
                             .arg(QString::number(DegreeOfDamage::MaxExamples),
                                  QString::number(dod), quotedText(m_database.DI[di].DIName),
                                  QString::number(m_leftOut.size()),
                                  m_leftOut.join(QStringLiteral(", "))));
        m_leftOut.clear();
    }

    // Stops decoding; what is held stays, and the report says where loading stopped.
    void ranOutOfMemory(const QString& shownName) noexcept
    {
        // May be reached again for later entries; only the first call reports.
        if (m_outOfMemory)
            return;
        m_outOfMemory = true;
        // The reserve has to go before the message is built, since the strings below need memory
        // themselves.
        m_reserve.reset();
        m_queue.cancelPending();
        m_leftOut.clear();
        try {
            // shownName is empty when the entry at hand is a problem or an end of examples, not a
            // photo.
            const QString notLoaded = shownName.isEmpty()
                                          ? QStringLiteral("the photos after them are")
                                          : shownName + QStringLiteral(" and later photos are");
            m_report.add(Severity::Error, PictureFolderName, 0,
                         QStringLiteral("out of memory after %1 photos; %2 not loaded")
                             .arg(QString::number(m_held), notLoaded));
        } catch (const std::bad_alloc&) {
            // Nothing may escape a noexcept function, so an error that cannot be stored is at
            // least counted.
            ++m_report.unlistedProblems;
        }
    }

private:
    PhotoDecodeQueue& m_queue;
    DamageDatabase& m_database;
    LoadReport& m_report;
    QStringList m_leftOut; // of the degree whose examples are being resolved
    std::unique_ptr<char[]> m_reserve;
    int m_held = 0;
    bool m_decodingAlone = false;
    bool m_outOfMemory = false;
};

} // namespace

void LoadPlan::addProblem(LoadProblem::Severity severity, const QString& file, int line,
                          const QString& message)
{
    Entry entry;
    // The kind needs no setting: a new Entry is a Problem.
    entry.problem = LoadProblem{severity, file, line, message};
    m_entries.push_back(std::move(entry));
}

void LoadPlan::addPhoto(int di, int dod, const QString& fileName, const QString& shownName,
                        const QString& path, int ticket)
{
    m_entries.push_back(Entry{Kind::Photo, {}, di, dod, fileName, shownName, path, ticket});
    ++m_photoCount;
}

void LoadPlan::endExamples(int di, int dod)
{
    Entry entry;
    entry.kind = Kind::EndOfExamples;
    entry.di = di;
    entry.dod = dod;
    m_entries.push_back(std::move(entry));
}

void LoadPlan::resolve(PhotoDecodeQueue& queue, DamageDatabase& database, LoadReport& report,
                       const std::function<void(qsizetype, qsizetype)>& progress) noexcept
{
    try {
        // Room for every problem planned and one per photo, so that the report's list need not
        // grow while photos fill the memory.
        report.problems.reserve(report.problems.size() + qsizetype(m_entries.size()) + 1);
    } catch (const std::bad_alloc&) {
    }
    Resolver resolver(queue, database, report);
    qsizetype taken = 0;
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        // The try stands inside the loop so that a failed allocation costs one entry and not the
        // rest of the plan.
        try {
            switch (entry->kind) {
            case Kind::Problem:
                resolver.problem(entry->problem);
                break;
            case Kind::Photo:
                if (!resolver.photo(entry->di, entry->dod, entry->fileName, entry->shownName,
                                    entry->path, entry->ticket)) {
                    // Every photo decoded ahead is dropped to give its memory back.
                    for (auto later = entry + 1; later != m_entries.end(); ++later)
                        if (later->kind == Kind::Photo)
                            queue.release(queue.take(later->ticket).image.sizeInBytes());
                    // The result can be ignored: with decoding alone switched on, photo() no
                    // longer returns false.
                    resolver.photo(entry->di, entry->dod, entry->fileName, entry->shownName,
                                   entry->path, entry->ticket);
                }
                // Photos that failed to decode or were passed over count as taken too. The
                // callback must not throw anything but bad_alloc, since nothing else is caught in
                // this noexcept function.
                if (progress)
                    progress(++taken, m_photoCount);
                break;
            case Kind::EndOfExamples:
                resolver.endExamples(entry->di, entry->dod);
                break;
            }
        } catch (const std::bad_alloc&) {
            resolver.ranOutOfMemory(entry->shownName);
        }
    }
}
