// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnsiCodePage.h"

#include "AnsiDecoding.h"

#include <string_view>

// Passes the bytes on with their length, so they need no terminating zero.
QString decodeAnsiText(QByteArrayView bytes)
{
    return QString::fromStdU16String(
        platform::decodeAnsi(std::string_view(bytes.data(), std::size_t(bytes.size()))));
}
