// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnmatchedPhoto.h"

#include "MessageText.h"

#include <QStringList>

namespace {

// Says in words why a file of the picture folder was not used as a photo. whyUnmatched splits the
// name at its last full stop and goes by the extension: a JPG name is checked for its abbreviation
// and then its number, while other picture types get a suggested .jpg name only if stemWouldMatch
// finds that this name would be used. Comparisons are made on upper-cased text, which is why the
// extensions here are in capitals. The entry is expected to be one that no lookup claimed.
const QStringList JpegExtensions{QStringLiteral("JPEG"), QStringLiteral("JPE"),
                                 QStringLiteral("JFIF")};
const QStringList OtherPictureExtensions{
    QStringLiteral("PNG"),  QStringLiteral("GIF"),  QStringLiteral("BMP"),  QStringLiteral("TIF"),
    QStringLiteral("TIFF"), QStringLiteral("WEBP"), QStringLiteral("HEIC"), QStringLiteral("HEIF")};

// The indicator whose abbreviation, followed by "_", begins the upper-cased stem; the longest
// such abbreviation, or 0.
int indicatorOfStem(const QString& upperStem, const DamageDatabase& database)
{
    int found = 0;
    qsizetype longest = -1;
    for (int di = 1; di <= database.DICount; ++di) {
        const QString prefix = upperCasedName(database.DI[di].DIAbbrev) + u'_';
        // An abbreviation may itself hold "_": with "A" and "A_B" loaded, the stem "A_B_01" begins
        // with both prefixes, and the longer one decides. Of equal prefixes the first indicator
        // stays.
        if (upperStem.startsWith(prefix) && prefix.size() > longest) {
            found = di;
            longest = prefix.size();
        }
    }
    return found;
}

// A position past the end gives false, so callers need not check the length first. Only 0 to 9
// count, not the digits of other scripts.
bool isDigit(QStringView text, qsizetype i)
{
    return i < text.size() && text[i] >= u'0' && text[i] <= u'9';
}

// True when stem + ".jpg" names the overview or an example photo of a loaded degree of damage.
bool stemWouldMatch(const QString& stem, const DamageDatabase& database)
{
    const QString upper = upperCasedName(stem);
    // An overview has to equal the abbreviation as a whole, so it is tested apart from the prefix
    // search, which wants a "_".
    for (int di = 1; di <= database.DICount; ++di)
        if (upper == upperCasedName(database.DI[di].DIAbbrev))
            return true;
    const int di = indicatorOfStem(upper, database);
    if (di == 0)
        return false;
    // The first place after the "_". For "GS" it is 3, so "GS_07 roof" gives the digits "07" and
    // the number 7, which must lie within 1 to DODCount.
    const qsizetype at = upperCasedName(database.DI[di].DIAbbrev).size() + 1;
    if (!isDigit(upper, at) || !isDigit(upper, at + 1))
        return false;
    const int number = upper.sliced(at, 2).toInt();
    return number >= 1 && number <= database.DI[di].DODCount;
}

QString indicatorNamed(int di, const DamageDatabase& database)
{
    const DamageIndicator& indicator = database.DI[di];
    return QStringLiteral("indicator %1 %2 (%3)")
        .arg(QString::number(di), quotedText(indicator.DIName), quotedText(indicator.DIAbbrev));
}

QString beyondCount(int di, int number, const DamageDatabase& database)
{
    const int count = database.DI[di].DODCount;
    return QStringLiteral("%1 has %2, so there is no DOD %3")
        .arg(indicatorNamed(di, database),
             count == 1 ? QStringLiteral("1 DOD") : QStringLiteral("%1 DODs").arg(count),
             QString::number(number));
}

QString whyJpegUnmatched(const QString& name, const QString& stem, const DamageDatabase& database)
{
    const QString upper = upperCasedName(stem);
    const int di = indicatorOfStem(upper, database);
    if (di == 0) {
        // The part before the first "_" is taken as the abbreviation meant, "XY" in "XY_01";
        // without a "_" it is the whole stem.
        const qsizetype underscore = stem.indexOf(u'_');
        const QString abbrev = underscore < 0 ? stem : stem.first(underscore);
        return QStringLiteral("no indicator has the abbreviation %1").arg(quotedText(abbrev));
    }
    const DamageIndicator& indicator = database.DI[di];
    // Upper-casing keeps the length, so this place holds in upper, stem and name alike. The stem
    // begins with the abbreviation and "_", so first(at) stays within it.
    const qsizetype at = indicator.DIAbbrev.size() + 1; // the DOD number's place
    if (!isDigit(upper, at))
        return QStringLiteral("no DOD number after %1: example photos are named like %2")
            .arg(quotedText(stem.first(at)),
                 escapedText(stem.first(at) + QStringLiteral("01.jpg")));
    if (!isDigit(upper, at + 1)) {
        const int number = upper.sliced(at, 1).toInt();
        // Built from name rather than stem to keep the extension: "GS_3 crack.jpg" becomes "GS_03
        // crack.jpg". It is offered only when the number is within DODCount, as the new name would
        // otherwise match nothing either.
        const QString twoDigits = name.first(at) + u'0' + name.sliced(at);
        if (number == 0 || number > indicator.DODCount)
            return QStringLiteral("DOD numbers take two digits, and %1")
                .arg(number == 0 ? QStringLiteral("they begin at 01")
                                 : beyondCount(di, number, database));
        return QStringLiteral("DOD numbers take two digits: %1").arg(escapedText(twoDigits));
    }
    const int number = upper.sliced(at, 2).toInt();
    if (number == 0)
        return QStringLiteral("DOD numbers begin at 01");
    return beyondCount(di, number, database);
}

} // namespace

QString whyUnmatched(const FolderEntry& entry, const DamageDatabase& database)
{
    // Comes first because such a name holds escaped bytes, and advice drawn from its stem or
    // extension would not fit the real file.
    if (!entry.nameDecodable)
        return QStringLiteral("its name is not valid UTF-8, so it cannot be opened; rename it");
    const QString& name = entry.name;
    // The last full stop counts: "GS_01.old.jpg" has the stem "GS_01.old". A name without one is
    // all stem, and its empty extension leads to the general answer at the end.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot < 0 ? name : name.first(dot);
    const QString extension = dot < 0 ? QString() : upperCasedName(name.sliced(dot + 1));
    if (extension == QLatin1String("JPG"))
        return whyJpegUnmatched(name, stem, database);

    const QString jpgName = escapedText(stem + QStringLiteral(".jpg"));
    // "GS_01.jpeg" is told its .jpg name only if indicator GS has a DOD 1; otherwise renaming
    // would not help and the general answer is given.
    if (JpegExtensions.contains(extension) && stemWouldMatch(stem, database))
        return QStringLiteral("only .jpg files are read: %1").arg(jpgName);
    if (OtherPictureExtensions.contains(extension) && stemWouldMatch(stem, database))
        return QStringLiteral("only .jpg files are read: save it as the JPEG photo %1")
            .arg(jpgName);
    return QStringLiteral("only .jpg files are read");
}
