// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckReport.h"

#include "MessageText.h"

#include <QJsonArray>
#include <QTextStream>

namespace {

// The summary lists titles and DOD descriptions whole up to this length, which every real one
// is within; only a runaway text is cut.
constexpr int LongestListedText = 240;

// Names and descriptions pass through here; abbreviations go straight to shortenedText without
// this limit.
QString listed(const QString& text)
{
    return shortenedText(text, LongestListedText);
}

// Only a count of exactly 1 takes the singular, so 0 gives "0 errors" and 1 gives "1 error". The
// number goes in first, and as digits hold no place marker, the second arg can only fill %2.
QString counted(qsizetype count, const char* singular, const char* plural)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? singular : plural));
}

// Degrees of damage are numbered from 1, so the loop runs from DOD[1] to DOD[DODCount] inclusive;
// with a count of 0 the sum stays 0.
int examplesOf(const DamageIndicator& indicator)
{
    int examples = 0;
    for (int dod = 1; dod <= indicator.DODCount; ++dod)
        examples += indicator.DOD[dod].ExampleCount;
    return examples;
}

// Returns a QJsonValue rather than an object so that a missing picture can be null while its key
// or array place remains.
QJsonValue pictureJson(const Picture& picture)
{
    if (picture.isEmpty())
        return QJsonValue::Null;
    return QJsonObject{{QStringLiteral("file"), picture.fileName},
                       {QStringLiteral("width"), picture.image.width()},
                       {QStringLiteral("height"), picture.image.height()}};
}

// The catalogue counts from 1 and JSON arrays from 0: ExamplePicture[1] becomes examples[0]. An
// empty picture is appended as null, not skipped, so later ones keep their places.
QJsonObject degreeJson(const DegreeOfDamage& degree)
{
    QJsonArray examples;
    for (int example = 1; example <= degree.ExampleCount; ++example)
        examples.append(pictureJson(degree.ExamplePicture[example]));
    return QJsonObject{{QStringLiteral("description"), degree.DODDescription},
                       {QStringLiteral("expected"), degree.DODExpected},
                       {QStringLiteral("lower"), degree.DODLower},
                       {QStringLiteral("upper"), degree.DODUpper},
                       {QStringLiteral("examples"), examples}};
}

// The number of a degree of damage is not written out; a reader gets it from the position, dods[0]
// being DOD 1.
QJsonObject indicatorJson(const DamageIndicator& indicator)
{
    QJsonArray dods;
    for (int dod = 1; dod <= indicator.DODCount; ++dod)
        dods.append(degreeJson(indicator.DOD[dod]));
    return QJsonObject{{QStringLiteral("name"), indicator.DIName},
                       {QStringLiteral("abbrev"), indicator.DIAbbrev},
                       {QStringLiteral("description"), indicator.DIDescription},
                       {QStringLiteral("descriptionLine"), indicator.DIDescriptionLine},
                       {QStringLiteral("picture"), pictureJson(indicator.DIPicture)},
                       {QStringLiteral("dods"), dods}};
}

QJsonObject problemJson(const LoadProblem& problem)
{
    // A line of 0 or less means the problem has none and becomes null. Wrapping the number in
    // QJsonValue gives both branches that type; a bare number beside the enumerator Null would
    // turn the null into a number.
    return QJsonObject{
        {QStringLiteral("severity"), LoadProblem::severityName(problem.severity)},
        {QStringLiteral("file"), problem.file},
        {QStringLiteral("line"), problem.line > 0 ? QJsonValue(problem.line) : QJsonValue::Null},
        {QStringLiteral("message"), problem.message}};
}

} // namespace

CheckStatus checkStatus(const LoadReport& report)
{
    // Tested first, so an unreadable configuration gives 2 even when the report also holds errors,
    // which alone would give 1.
    if (!report.configurationOpened)
        return CheckUnreadable;
    return report.hasErrorsOrWarnings() ? CheckProblems : CheckClean;
}

QString checkSummary(const DamageDatabase& database, const LoadReport& report)
{
    QString text;
    QTextStream out(&text);

    // Totals are gathered in a pass of their own because the headline that shows them comes before
    // the list of indicators.
    int dods = 0;
    int examples = 0;
    int overviews = 0;
    for (int di = 1; di <= database.DICount; ++di) {
        const DamageIndicator& indicator = database.DI[di];
        dods += indicator.DODCount;
        examples += examplesOf(indicator);
        overviews += indicator.DIPicture.isEmpty() ? 0 : 1;
    }
    out << "Catalogue: " << counted(database.DICount, "indicator", "indicators") << ", "
        << counted(dods, "degree of damage", "degrees of damage") << ", "
        << counted(examples, "example photo", "example photos") << ", "
        << counted(overviews, "overview photo", "overview photos") << "\n";

    out << "\nIndicators:\n";
    // The number printed is the index in DI, so it starts at 1.
    for (int di = 1; di <= database.DICount; ++di) {
        const DamageIndicator& indicator = database.DI[di];
        out << "  " << di << " " << shortenedText(indicator.DIAbbrev) << " "
            << listed(indicator.DIName) << ": " << counted(indicator.DODCount, "DOD", "DODs")
            << ", " << counted(examplesOf(indicator), "example photo", "example photos") << ", "
            << (indicator.DIPicture.isEmpty() ? "no overview photo" : "overview photo") << "\n";
    }

    out << "\nDODs without photos:\n";
    // No list of these exists whose emptiness could be tested, so a flag records whether a line
    // was printed; without one the section says "none".
    bool anyWithout = false;
    for (int di = 1; di <= database.DICount; ++di) {
        const DamageIndicator& indicator = database.DI[di];
        // Numbers restart at 1 for each indicator, which is why the abbreviation is printed before
        // them.
        for (int dod = 1; dod <= indicator.DODCount; ++dod) {
            if (indicator.DOD[dod].ExampleCount == 0) {
                out << "  " << shortenedText(indicator.DIAbbrev) << " " << dod << ": "
                    << listed(indicator.DOD[dod].DODDescription) << "\n";
                anyWithout = true;
            }
        }
    }
    if (!anyWithout)
        out << "  none\n";

    out << "\nFiles that match no indicator or DOD:\n";
    for (const UnmatchedFile& file : report.unmatchedFiles)
        out << "  " << file.name << ": " << file.reason << "\n";
    if (report.unmatchedFiles.isEmpty())
        out << "  none\n";

    // The counts are printed even when all are 0, so this section needs no "none".
    out << "\nProblems: " << counted(report.count(LoadProblem::Severity::Error), "error", "errors")
        << ", " << counted(report.count(LoadProblem::Severity::Warning), "warning", "warnings")
        << ", " << counted(report.count(LoadProblem::Severity::Notice), "notice", "notices")
        << "\n";
    for (const LoadProblem& problem : report.problems)
        out << problem.toText() << "\n";
    // Printed only when something was left out, whereas checkJson always writes the number, 0
    // included.
    if (report.unlistedProblems > 0)
        out << counted(report.unlistedProblems, "more problem", "more problems")
            << " could not be listed: memory ran out\n";

    // The text is returned while the stream still exists, so anything the stream holds back has to
    // reach it first.
    out.flush();
    return text;
}

QJsonObject checkJson(const DamageDatabase& database, const LoadReport& report)
{
    QJsonArray indicators;
    // DI[1] becomes indicators[0].
    for (int di = 1; di <= database.DICount; ++di)
        indicators.append(indicatorJson(database.DI[di]));
    QJsonArray problems;
    for (const LoadProblem& problem : report.problems)
        problems.append(problemJson(problem));
    QJsonArray unmatched;
    for (const UnmatchedFile& file : report.unmatchedFiles)
        unmatched.append(QJsonObject{{QStringLiteral("file"), file.name},
                                     {QStringLiteral("reason"), file.reason}});
    // Every key is present even when its array is empty. QJsonObject keeps its keys sorted, so the
    // order here is not the order in the output.
    return QJsonObject{{QStringLiteral("indicators"), indicators},
                       {QStringLiteral("problems"), problems},
                       {QStringLiteral("unlistedProblems"), report.unlistedProblems},
                       {QStringLiteral("unmatched"), unmatched},
                       {QStringLiteral("configurationOpened"), report.configurationOpened}};
}
