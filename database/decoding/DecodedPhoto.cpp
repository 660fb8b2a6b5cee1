// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecodedPhoto.h"

// Leaves image null and warnings empty; failure must not be None.
DecodedPhoto DecodedPhoto::failed(Failure failure, const QString& error)
{
    DecodedPhoto photo;
    photo.failure = failure;
    photo.error = error;
    return photo;
}
