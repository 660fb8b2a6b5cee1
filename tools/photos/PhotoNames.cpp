// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoNames.h"

#include "FolderListing.h"

#include <QFileInfo>

namespace {

constexpr qsizetype MaxSuffixLength = 20;
constexpr int MaxPlace = 99; // places have two digits, so that they sort as numbers

// The width pads but does not cut: 7 gives "07", 100 gives "100", so callers must keep numbers to
// 99 for names to sort as numbers.
QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString exampleName(const QString& stem, int place, const QString& suffix)
{
    return stem + u'_' + twoDigits(place) + u'_' + suffix + QStringLiteral(".jpg");
}

// place is a local copy that rises by one per suffix: places 3 and 4 for two suffixes from 3. The
// caller picks a start that leaves room for the last one.
QStringList namesFrom(const QString& stem, int place, const QStringList& suffixes)
{
    QStringList names;
    for (const QString& suffix : suffixes)
        names.append(exampleName(stem, place++, suffix));
    return names;
}

} // namespace

QString nameSuffix(const QString& sourceFile)
{
    QString suffix;
    // A dropped run is only remembered here and written as '-' once a kept character follows, so
    // none appears at either end: the ")" closing "IMG 1234 (2)" adds nothing.
    bool separatorDue = false;
    for (const QChar c : QFileInfo(sourceFile).completeBaseName()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_') {
            if (separatorDue && !suffix.isEmpty())
                suffix += u'-';
            separatorDue = false;
            suffix += c;
        } else {
            separatorDue = true;
        }
    }
    // The cut can fall just after a '-', so the end is trimmed after it, not before. A name of
    // hyphens alone becomes empty here and falls back to "photo".
    suffix.truncate(MaxSuffixLength);
    while (suffix.endsWith(u'-'))
        suffix.chop(1);
    return suffix.isEmpty() ? QStringLiteral("photo") : suffix;
}

QString unplainStemReason(const QString& abbrev)
{
    if (abbrev.isEmpty())
        return QStringLiteral("it is empty");
    if (abbrev.contains(u'/') || abbrev.contains(u'\\'))
        return QStringLiteral("it holds a path");
    if (abbrev.startsWith(u'.'))
        return QStringLiteral("it begins with a full stop, which makes a hidden file");
    for (const QChar c : abbrev) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("it holds a control character");
        if (QStringView(u"<>:\"|?*").contains(c))
            return QStringLiteral("it holds %1, which Windows does not allow in a file name")
                .arg(c);
    }
    if (abbrev.endsWith(u' ') || abbrev.endsWith(u'.'))
        return QStringLiteral("it ends with a blank or a full stop, which Windows drops");
    return QString();
}

QStringList nextExampleNames(const QString& abbrev, int dod, const QStringList& existing,
                             const QStringList& suffixes)
{
    if (suffixes.isEmpty())
        return {};
    const QString stem = abbrev + u'_' + twoDigits(dod);
    const int firstPlace = int(existing.size()) + 1;
    // The highest place the first new photo may take so that the last still fits in two digits: 97
    // for three photos, which get 97, 98 and 99.
    const int lastFirstPlace = MaxPlace - int(suffixes.size()) + 1;
    if (existing.isEmpty())
        return namesFrom(stem, firstPlace, suffixes);
    // The shortest name that sorts after the last photo: the degree's own stem with a free place,
    // or else a stem cut from the last name at one of its '_', or that whole name
    // ("SBO_01_zz_02_x.jpg" after "SBO_01_zz.jpg": '_' comes after '.'), so that names grow only
    // when every shorter one is taken.
    const QString& last = existing.last();
    const QString lastStem = last.chopped(QStringLiteral(".jpg").size());
    QStringList stems{stem};
    // Starting at the stem's length skips the '_' inside the abbreviation and before the degree.
    // "SBO_01_zz_02_x" adds "SBO_01", "SBO_01_zz" and "SBO_01_zz_02", shortest first.
    for (qsizetype i = stem.size(); i < lastStem.size(); ++i)
        if (lastStem.at(i) == u'_')
            stems.append(lastStem.first(i));
    stems.append(lastStem);
    // Only the first new name is compared with the last photo; the others follow through their
    // rising places. After "SBO_01_01_a.jpg" and "SBO_01_05_b.jpg", suffix "x" is tried at 03 and
    // 04, which sort too early, and gets 05, as X comes after B.
    for (const QString& candidate : stems)
        for (int place = firstPlace; place <= lastFirstPlace; ++place)
            if (comesBeforeInListing(last, exampleName(candidate, place, suffixes.first())))
                return namesFrom(candidate, place, suffixes);
    return namesFrom(lastStem, firstPlace, suffixes);
}
