// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProblemSummary.h"

#include "Installation.h"
#include "MessageText.h"
#include "PictureFolder.h"
#include "TextLimits.h"

#include <QStringList>

namespace {

// The most of a folder's name that a line of the box names; the rest of the line is short.
constexpr int LongestFolderInLine = LongestProblemLine / 2;

bool shown(const LoadProblem& problem)
{
    return problem.severity != LoadProblem::Severity::Notice;
}

// How to list every problem, as the user can do it: where Skelvo's own installer put them, the
// tools run by name in the Start menu's command prompt.
QString checkAdvice(const QString& folderText)
{
    if (platform::installation() == platform::Installation::OwnInstaller)
        return QStringLiteral("run skelvo-check in %1 from the Start menu's Skelvo command prompt")
            .arg(folderText);
    return QStringLiteral("run skelvo-check in %1").arg(folderText);
}

// A problem's line, cut where it is longer than the box shows: after the last whole item of its
// list that fits (the lists of file names are what grows that long), with where it is in full.
QString boxLine(const QString& text, const QString& folderText)
{
    if (text.size() <= LongestProblemLine)
        return text;
    const QString where = QStringLiteral("… (in full: %1)").arg(checkAdvice(folderText));
    qsizetype end = LongestProblemLine - where.size() - 2;
    if (text[end - 1].isHighSurrogate())
        --end;
    const QString separator = QStringLiteral(", ");
    const qsizetype lastItem = text.lastIndexOf(separator, end - separator.size());
    if (lastItem > text.indexOf(QStringLiteral(": ")))
        return text.left(lastItem) + separator + where;
    return text.left(end) + where;
}

} // namespace

QString unmatchedFilesNotice(const LoadReport& report, const QString& folderText)
{
    const qsizetype count = report.unmatchedFiles.size();
    if (count == 0)
        return QString();
    return QStringLiteral("%1: notice: %2 no indicator or degree of damage, so %3 not shown; "
                          "for the list, with the names they would need, %4")
        .arg(PictureFolderName,
             count == 1 ? QStringLiteral("1 file belongs to")
                        : QStringLiteral("%1 files belong to").arg(count),
             count == 1 ? QStringLiteral("it is") : QStringLiteral("they are"),
             checkAdvice(folderText));
}

QString problemSummary(const LoadReport& report, const QString& folder, int maxLines)
{
    const QString folderText = shownEnd(shownFolderPath(folder), LongestFolderInLine);
    QStringList lines;
    int more = 0;
    for (const LoadProblem& problem : report.problems) {
        if (!shown(problem))
            continue;
        if (lines.size() < maxLines)
            lines.append(boxLine(problem.toText(), folderText));
        else
            ++more;
    }
    if (more > 0)
        lines.append(QStringLiteral("and %1 more; for the whole list, %2")
                         .arg(QString::number(more), checkAdvice(folderText)));
    if (const QString notice = unmatchedFilesNotice(report, folderText); !notice.isEmpty())
        lines.append(notice);
    return lines.join(u'\n');
}
