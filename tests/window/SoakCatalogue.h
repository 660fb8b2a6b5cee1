// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Catalogues of several shapes for the soak test, made from a seed: no indicators; one indicator
// without degrees of damage; one indicator with 20 degrees of damage of 0, 1, 2 and 26 photos;
// and 30 indicators mixing degrees of damage of 0, 1, 2, 26 and other counts of photos with
// indicators of 0 and 20 degrees of damage, with or without an overview photo, some wind speeds at
// the ends of their range and a title and description longer than the windows show. Every
// photo is the same small JPEG file: the photo on display is told by its place in the catalogue.

#include "CatalogueFixture.h"
#include "TextLimits.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>

#include <random>

enum class SoakShape { NoIndicators, OneWithoutDegrees, OneOfTwentyDegrees, Thirty };

inline const char* shapeName(SoakShape shape)
{
    switch (shape) {
    case SoakShape::NoIndicators:
        return "no indicators";
    case SoakShape::OneWithoutDegrees:
        return "one indicator without degrees of damage";
    case SoakShape::OneOfTwentyDegrees:
        return "one indicator of 20 degrees of damage";
    case SoakShape::Thirty:
        return "30 indicators";
    }
    return "";
}

class SoakCatalogue {
public:
    SoakCatalogue(SoakShape shape, std::mt19937& random)
        : m_random(random)
    {
        QImage photo(16, 12, QImage::Format_RGB32);
        photo.fill(QColor(90, 140, 60));
        QBuffer buffer(&m_photo);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPEG");

        switch (shape) {
        case SoakShape::NoIndicators:
            break;
        case SoakShape::OneWithoutDegrees:
            addIndicator(1, {});
            break;
        case SoakShape::OneOfTwentyDegrees:
            addIndicator(1, {0, 1, 2, 26, 0, 1, 2, 26, 3, 0, 1, 2, 26, 5, 0, 1, 2, 26, 1, 0});
            break;
        case SoakShape::Thirty:
            for (int di = 1; di <= 30; ++di) {
                QList<int> photos;
                const int degrees = di % 3 == 0 ? 0 : di % 3 == 1 ? 20 : between(1, 19);
                const int counts[] = {0, 1, 2, 26};
                for (int dod = 1; dod <= degrees; ++dod)
                    photos << (between(0, 3) < 3 ? counts[between(0, 3)] : between(3, 25));
                addIndicator(di, photos);
            }
            break;
        }
        m_lines << QStringLiteral("====");
        m_fixture.writeConfiguration(m_lines);
    }

    QString folder() const { return m_fixture.folder(); }

private:
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }

    void addIndicator(int di, const QList<int>& photos)
    {
        const QString abbrev = QStringLiteral("D%1").arg(di, 2, 10, QLatin1Char('0'));
        // Indicator 7 of the large catalogue has a title and a description line longer than
        // the windows show.
        const bool long_ = di == 7;
        m_lines << (long_ ? QStringLiteral("Long ").repeated(LongestShownLine / 4)
                          : QStringLiteral("Indicator %1").arg(di))
                << abbrev;
        const int descriptionLines = between(0, 3);
        for (int line = 1; line <= descriptionLines; ++line)
            m_lines << QStringLiteral("Line %1 of indicator %2").arg(line).arg(di);
        if (long_)
            m_lines << QStringLiteral("Words ").repeated(LongestShownLine / 5);
        m_lines << QString();
        if (between(0, 9) < 7)
            m_fixture.writeFile(QStringLiteral("Examples/%1.jpg").arg(abbrev), m_photo);

        for (int dod = 1; dod <= photos.size(); ++dod) {
            m_lines << QStringLiteral("Degree %1 of %2").arg(dod).arg(abbrev)
                    << windLine(dod == photos.size());
            const QString stem =
                QStringLiteral("Examples/%1_%2").arg(abbrev).arg(dod, 2, 10, QLatin1Char('0'));
            for (int p = 0; p < photos[dod - 1]; ++p) {
                const QString suffix = p == 0 ? QString() : QString(QChar(char16_t(u'a' + p)));
                m_fixture.writeFile(stem + suffix + QStringLiteral(".jpg"), m_photo);
            }
        }
        m_lines << QString();
    }

    // Expected, lower and upper bound: mostly ordinary ranges, some of one speed only, some
    // spanning every speed, and last degrees of damage on both sides of 200 mph.
    QString windLine(bool last)
    {
        int lower = between(40, 180);
        int upper = lower + between(0, 60);
        switch (between(0, 9)) {
        case 0:
            upper = lower;
            break;
        case 1:
            lower = -32768;
            upper = 32767;
            break;
        case 2:
            if (last) {
                lower = 190;
                upper = 200;
            }
            break;
        case 3:
            lower = 180;
            upper = 260;
            break;
        default:
            break;
        }
        const int expected = between(lower, upper);
        return QStringLiteral("%1, %2, %3").arg(expected).arg(lower).arg(upper);
    }

    std::mt19937& m_random;
    CatalogueFixture m_fixture;
    QByteArray m_photo;
    QStringList m_lines;
};
