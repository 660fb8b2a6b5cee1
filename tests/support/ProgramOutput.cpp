// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramOutput.h"

#include <QDir>
#include <QtGlobal>

QByteArray printedText(QByteArray printed)
{
#ifdef Q_OS_WIN
    printed.replace("\r\n", "\n");
#endif
    return printed;
}

QString problemLine(QString line)
{
    const qsizetype place = line.indexOf(QLatin1String(": "));
    if (place > 0)
        line.replace(0, place, QDir::toNativeSeparators(line.first(place)));
    return line;
}
