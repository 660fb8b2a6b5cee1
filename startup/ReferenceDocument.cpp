// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceDocument.h"

#include "WebAddress.h"

QString referenceAddress()
{
    // Joined at compile time, so SKELVO_REFERENCE_SERVER must itself be a string literal.
    return QStringLiteral(SKELVO_REFERENCE_SERVER "/EFScale.pdf");
}

void openReferenceDocument()
{
    platform::openWebAddress(referenceAddress());
}
