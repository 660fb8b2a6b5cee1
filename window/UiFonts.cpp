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

// "MS Sans Serif", as the windows were drawn with, where it scales. On Windows it is a bitmap
// font of a few sizes (Wine's clone has 11, 13 and 16 pixels), drawn at the nearest one: 8-point
// captions would grow out of their boxes and 24-point texts shrink. There its TrueType successor
// of the same design, "Microsoft Sans Serif", which every Windows since 2000 has, takes its
// place; without either the stand-in does. Empty for the stand-in.
QString originalSansFace()
{
    for (const QString& family :
         {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")})
        if (installed(family) && QFontDatabase::isSmoothlyScalable(family))
            return family;
    return QString();
}

} // namespace

QFont sansFont(qreal points, bool bold)
{
    static const QString original = originalSansFace();
    if (!original.isEmpty())
        return makeFont({original}, QFont::SansSerif, points, bold);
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
