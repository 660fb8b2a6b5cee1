// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramOutput.h"

#include <QtGlobal>

QByteArray printedText(QByteArray printed)
{
#ifdef Q_OS_WIN
    printed.replace("\r\n", "\n");
#endif
    return printed;
}
