// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoadReport.h"

#include <QDir>

#include <algorithm>
#include <new>

// Turns load problems into text, and collects and counts them in a report. Both add() forms end in
// the same guarded append, which falls back to a bare counter when memory runs out. The questions
// asked of the report afterwards read the list, the counter or both.
QString LoadProblem::severityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return QStringLiteral("error");
    case Severity::Warning:
        return QStringLiteral("warning");
    case Severity::Notice:
        return QStringLiteral("notice");
    }
    return QString();
}

QString LoadProblem::toText() const
{
    // With the platform's separators (Examples\GS.jpg on Windows), like the folders messages name.
    const QString shownFile = QDir::toNativeSeparators(file);
    const QString place = line > 0 ? QStringLiteral("%1:%2").arg(shownFile).arg(line) : shownFile;
    // One arg() call fills all three places in a single pass, so a "%1" inside the message stays
    // as it is.
    return QStringLiteral("%1: %2: %3").arg(place, severityName(severity), message);
}

void LoadReport::add(LoadProblem::Severity severity, const QString& file, int line,
                     const QString& message) noexcept
{
    add(LoadProblem{severity, file, line, message});
}

void LoadReport::add(LoadProblem problem) noexcept
{
    // The list may have to grow here; an exception leaving a noexcept function would end the
    // program.
    try {
        problems.append(std::move(problem));
    } catch (const std::bad_alloc&) {
        ++unlistedProblems;
    }
}

qsizetype LoadReport::count(LoadProblem::Severity severity) const
{
    return std::count_if(problems.cbegin(), problems.cend(),
                         [severity](const LoadProblem& p) { return p.severity == severity; });
}

bool LoadReport::hasErrorsOrWarnings() const
{
    // An unlisted problem has lost its severity, so it counts as serious even if it was a notice.
    return unlistedProblems > 0 ||
           count(LoadProblem::Severity::Error) + count(LoadProblem::Severity::Warning) > 0;
}

QStringList LoadReport::unmatchedNames() const
{
    QStringList names;
    for (const UnmatchedFile& file : unmatchedFiles)
        names.append(file.name);
    return names;
}
