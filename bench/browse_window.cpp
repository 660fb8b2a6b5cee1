// SPDX-License-Identifier: GPL-3.0-or-later
// Times browsing in the main window on a generated catalogue: Change_DI (sbDI moved), Change_DOD
// (sbDOD moved), the example display (sbExample moved) and a fine-tune step (sbFineTune moved),
// each with the window repainted at once, as the user sees it, on the offscreen platform. Prints
// the median, 95th percentile and worst of each, the 95th percentile held against 16 ms (one
// frame at 60 Hz; the worst also shows other programs' load on the machine), once with the
// photos as the loader holds them (RGB32) and once held as RGB888, which holds a quarter less
// but is converted on every paint.
//
// Run (after building the target bench_browse_window):
//   BUILD/bench/bench_browse_window [capacity|survey|small] [--photos N] [--size WxH]
// capacity (the default): 30 indicators x 20 degrees x 26 photos + 30 overviews of 320 x 240.

#include "ConfigurationReader.h"
#include "MainModule.h"
#include "Selector.h"
#include "SyntheticCatalogue.h"
#include "frmMain.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double FrameMs = 16.0;

struct Timing {
    double median = 0;
    double p95 = 0;
    double worst = 0;
};

// Each step moves a selector and repaints the whole window before the clock stops.
Timing time(QWidget& window, int steps, const std::function<void(int)>& step)
{
    std::vector<double> ms;
    for (int i = 0; i < steps; ++i) {
        QElapsedTimer timer;
        timer.start();
        step(i);
        window.repaint();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], ms.back()};
}

void convertPhotos(DamageDatabase& database, QImage::Format format)
{
    for (int di = 1; di <= database.DICount; ++di) {
        DamageIndicator& indicator = database.DI[di];
        indicator.DIPicture.image = indicator.DIPicture.image.convertToFormat(format);
        for (int dod = 1; dod <= indicator.DODCount; ++dod)
            for (int example = 1; example <= indicator.DOD[dod].ExampleCount; ++example) {
                QImage& image = indicator.DOD[dod].ExamplePicture[example].image;
                image = image.convertToFormat(format);
            }
    }
}

void browse(MainModule& module, const char* heldAs)
{
    frmMain window(module);
    window.Form_Load();
    window.show();
    QApplication::processEvents();
    auto* sbDI = window.findChild<Selector*>(QStringLiteral("sbDI"));
    auto* sbDOD = window.findChild<Selector*>(QStringLiteral("sbDOD"));
    auto* sbExample = window.findChild<Selector*>(QStringLiteral("sbExample"));
    auto* sbFineTune = window.findChild<Selector*>(QStringLiteral("sbFineTune"));
    const DamageDatabase& database = *module.database;
    const int indicators = database.DICount;

    std::printf("\nPhotos held as %s:\n", heldAs);
    std::printf("  %-22s %8s %8s %8s\n", "each with its repaint", "median", "95 %", "worst");
    auto print = [](const char* what, Timing t) {
        std::printf("  %-22s %5.2f ms %5.2f ms %5.2f ms  (< %.0f ms) %s\n", what, t.median, t.p95,
                    t.worst, FrameMs, t.p95 < FrameMs ? "met" : "NOT MET");
    };
    print("Change_DI", time(window, 3 * indicators,
                            [&](int i) { sbDI->setPosition(1 + (i + 1) % indicators); }));
    sbDI->setPosition(1);
    const int degrees = database.DI[1].DODCount;
    print("Change_DOD",
          time(window, 10 * degrees, [&](int i) { sbDOD->setPosition(1 + (i + 1) % degrees); }));
    sbDOD->setPosition(1);
    const int examples = std::max<int>(1, database.DI[1].DOD[1].ExampleCount);
    print("example display", time(window, 10 * examples,
                                  [&](int i) { sbExample->setPosition(1 + (i + 1) % examples); }));
    const int start = sbFineTune->position();
    print("fine-tune step",
          time(window, 200, [&](int i) { sbFineTune->setPosition(start + (i % 2 ? 0 : 1)); }));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    QString presetName = QStringLiteral("capacity");
    if (!arguments.isEmpty() && !arguments.first().startsWith(QLatin1String("--")))
        presetName = arguments.takeFirst();
    std::optional<CatalogueShape> shape = CatalogueShape::preset(presetName);
    for (int i = 0; shape && i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--photos")) {
            shape->photos = arguments[i + 1].toInt();
            shape->degrees = std::clamp(std::min(shape->degrees, shape->photos - shape->indicators),
                                        shape->indicators, 20 * shape->indicators);
        } else if (arguments[i] == QLatin1String("--size")) {
            const QStringList parts = arguments[i + 1].split(QLatin1Char('x'));
            if (parts.size() == 2)
                shape->photoSize = QSize(parts[0].toInt(), parts[1].toInt());
        } else {
            shape.reset();
        }
    }
    if (!shape || arguments.size() % 2 != 0 || !shape->problem().isEmpty()) {
        std::fprintf(stderr, "Usage: bench_browse_window [%s] [--photos N] [--size WxH]\n",
                     qPrintable(CatalogueShape::presetNames().join(QLatin1Char('|'))));
        return 2;
    }

    std::printf("Catalogue \"%s\": %d indicators, %d degrees of damage, %d photos of %d x %d; "
                "platform %s\n",
                qPrintable(presetName), shape->indicators, shape->degrees, shape->photos,
                shape->photoSize.width(), shape->photoSize.height(),
                qPrintable(QApplication::platformName()));
    const SyntheticCatalogue catalogue(*shape);
    MainModule module;
    QElapsedTimer timer;
    timer.start();
    module.database = readConfiguration(catalogue.folder(), PhotoAreaSize).database;
    std::printf("Loaded in %.1f s\n", double(timer.elapsed()) / 1000);

    browse(module, "RGB32 (as loaded)");
    convertPhotos(*module.database, QImage::Format_RGB888);
    browse(module, "RGB888");
    return 0;
}
