// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogueInvariants.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

namespace {

// Checks a loaded catalogue, the two outputs made from it and a decoded photo against fixed rules,
// and returns one line of text for each breach found. Checker walks the database from indicators
// to degrees of damage to example photos, passing down a growing place name that opens each
// message. At each level the count is tested before the slots are visited, and a count out of
// range ends the walk of that table. The rules append to one list instead of stopping at the first
// breach, so one run can show several. The free functions at the end are the ways in, and none of
// them changes what it is given.
const QString DescriptionJoint = QStringLiteral("\r\n");
// The one-line form puts four spaces where the other form has CR LF: lines "Alpha" and "Bravo" are
// held as "Alpha\r\nBravo" and as "Alpha    Bravo".
const QString DescriptionLineJoint = QStringLiteral("    ");

// The shortest description line the file format accepts.
constexpr int ShortestListLine = 5;

// Both parts must be unset. A slot with a name but no image is not empty, so a half-filled slot
// beyond a count is still reported.
bool isEmpty(const Picture& picture)
{
    return picture.image.isNull() && picture.fileName.isEmpty();
}

bool isEmpty(const DegreeOfDamage& degree)
{
    // A count other than 0, even a negative one, makes the record non-empty by itself.
    if (!degree.DODDescription.isEmpty() || degree.DODExpected != 0 || degree.DODLower != 0 ||
        degree.DODUpper != 0 || degree.ExampleCount != 0)
        return false;
    // Goes through the whole array, slot 0 included, and not just up to ExampleCount: a photo left
    // behind in a degree whose count is 0 must be found.
    for (const Picture& picture : degree.ExamplePicture)
        if (!isEmpty(picture))
            return false;
    return true;
}

bool isEmpty(const DamageIndicator& indicator)
{
    if (!indicator.DIName.isEmpty() || !indicator.DIAbbrev.isEmpty() ||
        !indicator.DIDescription.isEmpty() || !indicator.DIDescriptionLine.isEmpty() ||
        !isEmpty(indicator.DIPicture) || indicator.DODCount != 0)
        return false;
    // Each degree is judged by the overload above, which in turn looks at its photos, so a
    // leftover anywhere below the indicator makes it non-empty.
    for (const DegreeOfDamage& degree : indicator.DOD)
        if (!isEmpty(degree))
            return false;
    return true;
}

// A character a terminal or a message box would act on rather than show: a control character,
// a line or paragraph separator, a direction override or isolate, a lone surrogate.
bool actsRatherThanShows(QChar c)
{
    // One UTF-16 unit is judged at a time, so half of a valid pair looks like a lone surrogate
    // here; firstUnshown skips valid pairs before it asks. Tab and line feed lie below 0x20 and
    // count as acting too.
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029 ||
           (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || c.isSurrogate();
}

// The first such character of text, outside its line ends when it may hold several lines.
std::optional<QChar> firstUnshown(QStringView text, bool lines)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A high surrogate followed by a low one is a single character beyond U+FFFF: U+1F600 is
        // D83D DE00. The length test comes before text[i + 1], so a high surrogate at the very end
        // is not read past and is reported as lone.
        const bool surrogatePair =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (surrogatePair) {
            // Steps over the low half; the loop's own step then moves past the pair.
            ++i;
            continue;
        }
        // Even in text of several lines just the line feed is let through; a carriage return or a
        // tab is still reported.
        if (actsRatherThanShows(c) && !(lines && c == u'\n'))
            return c;
    }
    return std::nullopt;
}

// A lone CR counts as a break, as it does in countLines.
bool holdsLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Holds the state of one check. Violations are appended and not cleared, so a second call of
// violations() on the same object would list them twice.
class Checker {
public:
    // The database pointer is dereferenced here, so loaded must hold a database. The unmatched
    // names are fetched once because checkPicture searches them for each photo held.
    Checker(const LoadedCatalogue& loaded, QSize largestPhoto)
        : m_database(*loaded.database)
        , m_report(loaded.report)
        , m_largestPhoto(largestPhoto)
        , m_unmatched(loaded.report.unmatchedNames())
    {
    }

    QStringList violations(QByteArrayView configuration)
    {
        checkIndicators();
        // The configuration must be the very bytes the catalogue was loaded from, since their line
        // count is the upper bound for the problems' line numbers.
        checkProblems(countLines(configuration));
        return m_violations;
    }

private:
    void checkIndicators()
    {
        const int count = m_database.DICount;
        if (count < 0 || count > DamageDatabase::MaxIndicators) {
            fail(QStringLiteral("DICount %1 is outside 0..%2")
                     .arg(count)
                     .arg(DamageDatabase::MaxIndicators));
            // Without a believable count there is no telling which slots should be filled, so the
            // slots are not looked at.
            return;
        }
        // The tables count from 1 and their last index is the maximum itself, hence <=. With
        // DICount 2, slots 1 and 2 are checked as records, while slot 0 and those from 3 on must
        // be empty.
        for (int di = 0; di <= DamageDatabase::MaxIndicators; ++di) {
            const DamageIndicator& indicator = m_database.DI[di];
            if (di == 0 || di > count) {
                if (!isEmpty(indicator))
                    fail(QStringLiteral("indicator slot %1 is not empty (DICount %2)")
                             .arg(di)
                             .arg(count));
            } else {
                checkIndicator(di, indicator);
            }
        }
    }

    // The place name grows on the way down: "indicator 3", then "indicator 3 DOD 2", then
    // "indicator 3 DOD 2 example slot 1", to which checkPicture adds its finding.
    void checkIndicator(int di, const DamageIndicator& indicator)
    {
        const QString where = QStringLiteral("indicator %1").arg(di);
        if (holdsLineBreak(indicator.DIName) || holdsLineBreak(indicator.DIAbbrev))
            fail(where + QStringLiteral(": its title or abbreviation holds a line break"));
        checkDescription(where, indicator);
        // The overview photo may be missing, so false is passed; one that is present must meet the
        // same rules as an example.
        checkPicture(where + QStringLiteral(" overview"), indicator.DIPicture, false);

        const int count = indicator.DODCount;
        if (count < 0 || count > DamageIndicator::MaxDODs) {
            // The calls of arg bind tighter than +, so they fill the places of this literal alone
            // and leave the text of where untouched.
            fail(where + QStringLiteral(": DODCount %1 is outside 0..%2")
                             .arg(count)
                             .arg(DamageIndicator::MaxDODs));
            // Ends this indicator only; checkIndicators goes on with the next one.
            return;
        }
        for (int dod = 0; dod <= DamageIndicator::MaxDODs; ++dod) {
            const DegreeOfDamage& degree = indicator.DOD[dod];
            if (dod == 0 || dod > count) {
                if (!isEmpty(degree))
                    fail(where + QStringLiteral(": DOD slot %1 is not empty (DODCount %2)")
                                     .arg(dod)
                                     .arg(count));
            } else {
                checkDegree(where + QStringLiteral(" DOD %1").arg(dod), degree);
            }
        }
    }

    void checkDescription(const QString& where, const DamageIndicator& indicator)
    {
        const QString& joined = indicator.DIDescription;
        const QString& oneLine = indicator.DIDescriptionLine;
        // Either both forms are empty or neither is. After a mismatch the comparison of lines
        // below would just report the same breach again.
        if (joined.isEmpty() != oneLine.isEmpty()) {
            fail(where + QStringLiteral(": one description form is empty, the other is not"));
            return;
        }
        // An indicator may have no description. The return is needed because splitting an empty
        // string gives one empty line, which would fail the length rule.
        if (joined.isEmpty())
            return;
        const QStringList lines = joined.split(DescriptionJoint);
        // The one-line form is rebuilt from the other and not split itself: a line may contain
        // four spaces of its own, and splitting there would give false lines.
        if (lines.join(DescriptionLineJoint) != oneLine)
            fail(where + QStringLiteral(": the two description forms hold different lines"));
        for (const QString& line : lines) {
            // CR LF is gone after the split, so a break found here is a lone CR or LF. Two joints
            // in a row leave an empty line between them, which the length test catches: 4
            // characters fail, 5 pass.
            if (line.size() < ShortestListLine || holdsLineBreak(line)) {
                fail(where + QStringLiteral(": a description line is shorter than %1 characters "
                                            "or holds a line break")
                                 .arg(ShortestListLine));
                // One message per description is enough, however many lines are bad.
                break;
            }
        }
    }

    void checkDegree(const QString& where, const DegreeOfDamage& degree)
    {
        // A counted degree must have a description, since an empty one fails the length test; for
        // an indicator it is optional.
        if (degree.DODDescription.size() < ShortestListLine ||
            holdsLineBreak(degree.DODDescription))
            fail(where + QStringLiteral(": its description is shorter than %1 characters or "
                                        "holds a line break")
                             .arg(ShortestListLine));
        const int count = degree.ExampleCount;
        if (count < 0 || count > DegreeOfDamage::MaxExamples) {
            fail(where + QStringLiteral(": ExampleCount %1 is outside 0..%2")
                             .arg(count)
                             .arg(DegreeOfDamage::MaxExamples));
            return;
        }
        // Same layout as the tables above: slot 0 is spare and MaxExamples is a valid index.
        for (int slot = 0; slot <= DegreeOfDamage::MaxExamples; ++slot) {
            const Picture& picture = degree.ExamplePicture[slot];
            const QString slotName = where + QStringLiteral(" example slot %1").arg(slot);
            if (slot == 0 || slot > count) {
                if (!isEmpty(picture))
                    fail(slotName + QStringLiteral(" is not empty (ExampleCount %1)").arg(count));
            } else {
                // A counted example must hold a photo, so here an empty slot is a breach.
                checkPicture(slotName, picture, true);
            }
        }
    }

    // A photo slot holds an image and its file's name, or neither; a held photo is never larger
    // than the loader was asked for, and its file is not listed as unmatched.
    void checkPicture(const QString& where, const Picture& picture, bool required)
    {
        // The two tests must agree: true and true is an empty slot, false and false a held photo.
        if (picture.image.isNull() != picture.fileName.isEmpty()) {
            fail(where + QStringLiteral(": holds an image without a file name or the reverse"));
            return;
        }
        if (picture.image.isNull()) {
            // The name is known to be empty as well by now, so this is a wholly empty slot, wrong
            // only where a count covers it.
            if (required)
                fail(where + QStringLiteral(": is counted but holds no photo"));
            return;
        }
        // Each side is held to its own limit and may equal it: for 32 x 24, a photo of 32 x 24
        // passes and one of 24 x 32 does not.
        if (picture.image.width() > m_largestPhoto.width() ||
            picture.image.height() > m_largestPhoto.height())
            fail(where + QStringLiteral(": photo %1 is held at %2 x %3, larger than %4 x %5")
                             .arg(picture.fileName)
                             .arg(picture.image.width())
                             .arg(picture.image.height())
                             .arg(m_largestPhoto.width())
                             .arg(m_largestPhoto.height()));
        // The names are compared exactly, letter case included.
        if (m_unmatched.contains(picture.fileName))
            fail(where +
                 QStringLiteral(": photo %1 is also listed as unmatched").arg(picture.fileName));
    }

    void checkProblems(int lines)
    {
        // The fuzz target writes the configuration just before loading it, so failing to open it
        // is a breach and not an ordinary outcome.
        if (!m_report.configurationOpened)
            fail(QStringLiteral("the configuration file was written but not opened"));
        for (const LoadProblem& problem : m_report.problems) {
            if (problem.line < 0 || problem.line > lines)
                fail(QStringLiteral("problem on line %1 of a file of %2 lines: %3")
                         .arg(problem.line)
                         .arg(lines)
                         .arg(problem.toText()));
            // This process has memory to spare: running out means a failure was misread.
            if (problem.message.contains(QLatin1String("out of memory")))
                fail(QStringLiteral("out of memory reported: %1").arg(problem.toText()));
            if (problem.file.isEmpty() || problem.message.isEmpty())
                fail(QStringLiteral("problem without a file or a message: %1")
                         .arg(problem.toText()));
        }
    }

    // Records and returns; a caller that must not go on has to return by itself.
    void fail(const QString& violation) { m_violations.append(violation); }

    // The database and the report are borrowed from the LoadedCatalogue, which must outlive the
    // Checker.
    const DamageDatabase& m_database;
    const LoadReport& m_report;
    const QSize m_largestPhoto;
    const QStringList m_unmatched;
    QStringList m_violations;
};

} // namespace

int countLines(QByteArrayView bytes)
{
    int lines = 0;
    // True while bytes have come since the last break; at the end it tells whether an unfinished
    // last line is still to be counted.
    bool textAfterBreak = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char byte = bytes[i];
        if (byte == '\r' || byte == '\n') {
            ++lines;
            textAfterBreak = false;
            if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            textAfterBreak = true;
        }
    }
    // "a\n" and "a" are both one line, and no bytes at all are none.
    return textAfterBreak ? lines + 1 : lines;
}

QStringList catalogueViolations(const LoadedCatalogue& loaded, QByteArrayView configuration,
                                QSize largestPhoto)
{
    // The Checker is a temporary that ends with this statement, so its references into loaded stay
    // valid for as long as they are used.
    return Checker(loaded, largestPhoto).violations(configuration);
}

QStringList checkOutputViolations(const LoadedCatalogue& loaded, const QString& summary,
                                  const QJsonObject& json)
{
    QStringList violations;
    const DamageDatabase& database = *loaded.database;
    const LoadReport& report = loaded.report;

    // A missing key, or a value that is no array, reads as an empty array, so it shows up as a
    // wrong length wherever the catalogue has entries.
    const QJsonArray indicators = json.value(QStringLiteral("indicators")).toArray();
    // A list cannot have a negative length, so a negative DICount is expected to give an empty
    // one.
    if (indicators.size() != qMax<qsizetype>(database.DICount, 0))
        violations << QStringLiteral("the JSON lists %1 indicators, the catalogue has %2")
                          .arg(indicators.size())
                          .arg(database.DICount);
    // The second bound keeps DI[di] inside the table even if the JSON lists too many indicators.
    // JSON arrays count from 0 and the table from 1, so entry 0 is compared with DI[1].
    for (qsizetype di = 1; di <= indicators.size() && di <= DamageDatabase::MaxIndicators; ++di) {
        const qsizetype dods =
            indicators.at(di - 1).toObject().value(QStringLiteral("dods")).toArray().size();
        if (dods != database.DI[di].DODCount)
            violations << QStringLiteral("the JSON lists %1 DODs for indicator %2, it has %3")
                              .arg(dods)
                              .arg(di)
                              .arg(database.DI[di].DODCount);
    }
    if (json.value(QStringLiteral("problems")).toArray().size() != report.problems.size())
        violations << QStringLiteral("the JSON lists another number of problems than the report");
    if (json.value(QStringLiteral("unmatched")).toArray().size() != report.unmatchedFiles.size())
        violations << QStringLiteral("the JSON lists another number of unmatched files");

    // Qt's JSON reader drops a U+FEFF that begins a string, which its writer keeps (and other
    // readers read); the texts are compared without that character, all else must be the same.
    const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Compact);
    QJsonParseError error;
    const QJsonDocument reread = QJsonDocument::fromJson(text, &error);
    // Given as UTF-8 bytes, because toJson returns UTF-8.
    const QByteArray byteOrderMark = "\xEF\xBB\xBF";
    // The parse error is tested first, as a failed parse leaves nothing to compare. replace works
    // in place, so it is applied to copies, which keeps text as written. Comparing the compact
    // texts covers keys, values and nesting at once.
    if (error.error != QJsonParseError::NoError ||
        QByteArray(reread.toJson(QJsonDocument::Compact)).replace(byteOrderMark, "") !=
            QByteArray(text).replace(byteOrderMark, ""))
        violations << QStringLiteral("the JSON text does not read back as the same document (%1)")
                          .arg(error.errorString());

    if (summary.isEmpty() || !summary.endsWith(u'\n'))
        violations << QStringLiteral("the summary is empty or does not end its last line");
    // The character is named by its code, padded to four hexadecimal digits, so that the message
    // does not send it to the terminal: an escape character shows as U+001b.
    if (const std::optional<QChar> c = firstUnshown(summary, true))
        violations << QStringLiteral("the summary holds U+%1 raw")
                          .arg(c->unicode(), 4, 16, QLatin1Char('0'));
    for (const LoadProblem& problem : report.problems) {
        // A problem must fit on one line, so here a line feed is reported too.
        if (const std::optional<QChar> c = firstUnshown(problem.toText(), false)) {
            violations << QStringLiteral("a problem of %1 line %2 holds U+%3 raw")
                              .arg(problem.file)
                              .arg(problem.line)
                              .arg(c->unicode(), 4, 16, QLatin1Char('0'));
            break;
        }
    }
    return violations;
}

QStringList photoViolations(const DecodedPhoto& photo, QSize largestPhoto,
                            const DecodeBudget& budget)
{
    using Failure = DecodedPhoto::Failure;
    QStringList violations;
    // Adds the failure's number and the decoder's own words to each broken rule, so that a line
    // can be understood without the photo.
    const auto fail = [&](const QString& rule) {
        violations << QStringLiteral("photo: %1 (failure %2, error \"%3\")")
                          .arg(rule)
                          .arg(int(photo.failure))
                          .arg(photo.error);
    };
    // Equal sides are the breach: no failure but no image either, or a failure that still brought
    // an image.
    if ((photo.failure == Failure::None) == photo.image.isNull())
        fail(QStringLiteral("an image exactly when nothing failed"));
    if (!photo.image.isNull()) {
        if (photo.image.format() != QImage::Format_RGB32)
            fail(QStringLiteral("held in Format_RGB32, not %1").arg(int(photo.image.format())));
        if (photo.image.width() > largestPhoto.width() ||
            photo.image.height() > largestPhoto.height())
            fail(QStringLiteral("held at %1 x %2, larger than asked")
                     .arg(photo.image.width())
                     .arg(photo.image.height()));
    }
    if (photo.error.isEmpty() != (photo.failure == Failure::None))
        fail(QStringLiteral("words for a failure, and only for one"));
    if (firstUnshown(photo.error, false))
        fail(QStringLiteral("a character in its words that a terminal acts on"));
    // The fuzz target decodes one photo directly, with a budget of its own, so none of these three
    // outcomes has a cause here.
    if (photo.failure == Failure::OutOfMemory || photo.failure == Failure::MemoryFull ||
        photo.failure == Failure::NotDecoded)
        fail(QStringLiteral("a failure that needs memory to run out or a queue"));
    // Holds only once decoding has ended, so photoViolations must be called when nothing is using
    // the budget any more.
    if (budget.held() != 0)
        fail(QStringLiteral("%1 bytes of the decode budget still held").arg(budget.held()));
    // The peak shows an overrun during the decode that the final balance of 0 would hide; reaching
    // the budget exactly is allowed.
    if (budget.mostHeld() > budget.bytes())
        fail(QStringLiteral("%1 bytes of the decode budget held at once, more than its %2")
                 .arg(budget.mostHeld())
                 .arg(budget.bytes()));
    return violations;
}
