#include "ToolOutput.h"

#include <QLoggingCategory>
#include <QString>

void writeOutput(std::FILE* stream, QByteArrayView bytes)
{
    // An empty QByteArray may hold no buffer at all, and fwrite must not be given a null one.
    if (!bytes.isEmpty())
        std::fwrite(bytes.data(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

void silenceJpegReaderWarnings()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));
}
