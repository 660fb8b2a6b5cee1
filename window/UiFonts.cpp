#include "UiFonts.h"

#include <QStringList>

namespace {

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
    static const QStringList families = {
        QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
    return makeFont(families, QFont::SansSerif, points, bold);
}

QFont serifFont(qreal points, bool bold)
{
    static const QStringList families = {QStringLiteral("Times New Roman"),
                                         QStringLiteral("Liberation Serif")};
    return makeFont(families, QFont::Serif, points, bold);
}
