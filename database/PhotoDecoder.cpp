#include "PhotoDecoder.h"

#include <QImageReader>

namespace {

// Quality 50 and above makes Qt's JPEG reader use the accurate DCT and smooth resampling; below
// it takes a faster, blockier path that shows on a stretched photo.
constexpr int DecodeQuality = 75;

// A bound on one decoded image. Scaled decoding never needs this much; it only refuses files
// whose headers claim absurd sizes before memory is spent on them.
constexpr int AllocationLimitMegabytes = 256;

} // namespace

DecodedPhoto decodePhoto(const QString& path, QSize largest)
{
    QImageReader reader(path);
    reader.setAllocationLimit(AllocationLimitMegabytes);
    reader.setQuality(DecodeQuality);

    const QSize full = reader.size();
    if (full.isValid() && full.boundedTo(largest) != full)
        reader.setScaledSize(full.boundedTo(largest));

    QImage image = reader.read();
    if (image.isNull())
        return {QImage(), reader.errorString()};
    // A reader that could not tell the size beforehand decodes in full; shrink that here.
    if (image.size().boundedTo(largest) != image.size())
        image = image.scaled(image.size().boundedTo(largest), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    return {std::move(image), QString()};
}
