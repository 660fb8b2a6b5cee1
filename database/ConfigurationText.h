#pragma once

// The lines of Skelvo.cfg. CR LF, LF alone and CR alone each end a line; the line break is not
// part of the line, and a last line without a break still counts.

#include <QByteArrayView>
#include <QStringList>

QStringList configurationLines(QByteArrayView fileBytes);
