// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// MS Sans Serif is about five per cent narrower than Arial, whose metrics Liberation Sans
// shares. At full width "Wind Speed (mph)" and "Damage" would no longer fit their boxes, so the
// stand-in is drawn at 95 per cent width.
constexpr int StandInStretch = 95;

bool installed(const QString& family)
{
    return QFontDatabase::hasFamily(family);
}

QFont makeFont(const QStringList& families, QFont::StyleHint hint, qreal points, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QFont sansFont(qreal points, bool bold)
{
    static const bool original = installed(QStringLiteral("MS Sans Serif")) ||
                                 installed(QStringLiteral("Microsoft Sans Serif"));
    if (original)
        return makeFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")},
                        QFont::SansSerif, points, bold);
    QFont font = makeFont({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")},
                          QFont::SansSerif, points, bold);
    font.setStretch(StandInStretch);
    return font;
}

QFont serifFont(qreal points, bool bold)
{
    return makeFont({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
                    QFont::Serif, points, bold);
}
