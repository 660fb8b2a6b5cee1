// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Skelvo.cfg is 8-bit text in the Windows ANSI code page. On Windows that is the machine's own
// code page; elsewhere it is Windows-1252, the Western code page the catalogues are written in.

#include <QByteArrayView>
#include <QString>

QString decodeAnsiText(QByteArrayView bytes);
