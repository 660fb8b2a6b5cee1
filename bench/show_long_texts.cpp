// SPDX-License-Identifier: GPL-3.0-or-later
// Times how long the windows take to show a catalogue whose texts are very long: indicator 1
// titled with 1 MB of text, indicator 2 with 5 MB, each with a degree of damage without photos
// whose description is 1 MB (the big-text panel), and a third indicator whose broken wind line
// quotes a 1 MB description in the problem box. It runs start-up as the program does (load,
// main window shown and painted, problem box), then steps to indicator 2, to its degree of
// damage, and opens the zoom window on indicator 1's overview, and prints each time and the
// problem box's width beside the screen's.
//
// Run (after building the target bench_show_long_texts), on any platform Qt has, for instance:
//   QT_QPA_PLATFORM=offscreen BUILD/bench/bench_show_long_texts [RUNS]
// Default: 3 runs; the best of them is printed last.

#include "ConfigurationReader.h"
#include "ProblemBox.h"
#include "Selector.h"
#include "StartUp.h"
#include "frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Words of about bytes characters, so that the text can wrap as a real description would.
QByteArray words(qsizetype bytes)
{
    const QByteArray word("Wooden barn roof ");
    QByteArray text;
    text.reserve(bytes);
    while (text.size() + word.size() <= bytes)
        text += word;
    text += QByteArray(bytes - text.size(), 'x');
    return text;
}

QByteArray catalogue()
{
    const qsizetype megabyte = 1024 * 1024;
    QByteArray file;
    auto line = [&file](const QByteArray& text) {
        file += text + "\r\n";
    };
    line(words(megabyte));
    line("B1");
    line("A barn with a very long title.");
    line("");
    line(words(megabyte));
    line("90, 70, 120");
    line("");
    line(words(5 * megabyte));
    line("B2");
    line("A barn with a longer title.");
    line("");
    line(words(megabyte));
    line("95, 75, 125");
    line("");
    line("Broken");
    line("B3");
    line("");
    line(words(megabyte));
    line("fast, faster, fastest");
    line("");
    line("====");
    return file;
}

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Lays out and paints the whole window, as showing it on screen does.
void paint(QWidget* window)
{
    QApplication::processEvents();
    (void)window->grab();
}

struct Times {
    double load = 0;    // readConfiguration alone
    double startUp = 0; // load, main window shown and painted
    double box = 0;     // then the problem box shown and painted
    double toIndicator2 = 0;
    double toDegree = 0;
    double zoom = 0;
    QSize boxSize;
};

Times run(const QString& folder)
{
    Times times;
    QElapsedTimer timer;

    timer.start();
    (void)readConfiguration(folder, PhotoAreaSize);
    times.load = elapsedMs(timer);

    StartUp startUp(folder);
    timer.start();
    if (startUp.run() != 0)
        qFatal("Skelvo.cfg of the benchmark was not read");
    frmMain* main = startUp.mainWindow();
    paint(main);
    times.startUp = elapsedMs(timer);
    timer.start();
    if (ProblemBox* box = startUp.problemBox()) {
        paint(box);
        times.box = elapsedMs(timer);
        times.boxSize = box->frameGeometry().size();
        box->close();
    }

    auto* sbDI = main->findChild<Selector*>(QStringLiteral("sbDI"));
    auto* sbDOD = main->findChild<Selector*>(QStringLiteral("sbDOD"));
    timer.start();
    sbDI->setPosition(2);
    paint(main);
    times.toIndicator2 = elapsedMs(timer);

    timer.start();
    sbDOD->setPosition(1);
    paint(main);
    times.toDegree = elapsedMs(timer);

    sbDI->setPosition(1);
    paint(main);
    const QWidgetList windows = QApplication::topLevelWidgets();
    const QSet<QWidget*> before(windows.cbegin(), windows.cend());
    timer.start();
    emit main->txtTxtClicked();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!before.contains(window) && window->isVisible())
            paint(window);
    times.zoom = elapsedMs(timer);

    for (QWidget* window : QApplication::topLevelWidgets())
        if (!before.contains(window))
            window->close();
    QApplication::processEvents();
    return times;
}

void print(const char* heading, const Times& times)
{
    std::printf("%s: load %.0f ms; start-up to the main window painted %.0f ms (%.0f ms beyond "
                "the load); problem box painted %.0f ms later, %d x %d pixels; to indicator 2 "
                "(5 MB title) %.0f ms; to its degree of damage (1 MB big text) %.0f ms; zoom "
                "window on the 1 MB title %.0f ms\n",
                heading, times.load, times.startUp, times.startUp - times.load, times.box,
                times.boxSize.width(), times.boxSize.height(), times.toIndicator2, times.toDegree,
                times.zoom);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 3;

    QTemporaryDir dir;
    QFile file(dir.filePath(ConfigurationFileName));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(catalogue()) < 0)
        qFatal("cannot write the benchmark's catalogue");
    file.close();

    const QScreen* screen = QGuiApplication::primaryScreen();
    std::printf("Platform %s, screen %d x %d pixels\n", qPrintable(QGuiApplication::platformName()),
                screen->availableGeometry().width(), screen->availableGeometry().height());
    std::vector<Times> all;
    for (int i = 1; i <= runs; ++i) {
        all.push_back(run(dir.path()));
        print(qPrintable(QStringLiteral("run %1").arg(i)), all.back());
        std::fflush(stdout);
    }
    const auto best = std::min_element(all.begin(), all.end(), [](const Times& a, const Times& b) {
        return a.startUp + a.box + a.toIndicator2 + a.toDegree + a.zoom <
               b.startUp + b.box + b.toIndicator2 + b.toDegree + b.zoom;
    });
    print("best", *best);
    return 0;
}
