/*
 * Builds a failed result whose image stays null and warnings empty.
 */
#include "DecodedPhoto.h"

DecodedPhoto DecodedPhoto::failed(Failure failure, const QString& error)
{
    DecodedPhoto photo;
    photo.failure = failure;
    photo.error = error;
    return photo;
}
