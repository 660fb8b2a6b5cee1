#pragma once

// Starting Skelvo: the main window is made hidden, its load handling reads the catalogue while
// the splash window shows and selects indicator 1, and only then is the main window shown.
// Problems found while loading are printed to standard error and shown in one message box;
// without a readable Skelvo.cfg the program says so and ends.

#include "LoadReport.h"
#include "MainModule.h"

#include <QPointer>
#include <QString>

class frmMain;
class QMessageBox;

class StartUp {
public:
    // folder: where Skelvo.cfg and Examples are read from.
    explicit StartUp(QString folder);

    // Runs start-up. Returns 0 with the main window shown, or 1 when Skelvo.cfg could not be
    // opened: that is then reported in a message box, and the main window is never shown.
    int run();

    frmMain* mainWindow() const;
    const LoadReport& report() const { return m_report; }
    const MainModule& module() const { return m_module; }
    // The box that lists the load problems, while it is open.
    QMessageBox* problemBox() const;

private:
    void LoadConfiguration();
    void reportProblems();

    QString m_folder;
    MainModule m_module;
    LoadReport m_report;
    QPointer<frmMain> m_main;
    QPointer<QMessageBox> m_problemBox;
};

// The longest line of the problem box; a longer problem is cut with an ellipsis there (and printed
// in full), so that the box, with its 20 lines wrapped to the width Qt gives it, stays within a
// screen of 1024 x 768 pixels.
inline constexpr int LongestProblemLine = 200;

// The text of the problem box: errors and warnings, at most maxLines of them, then "and N more";
// each line at most LongestProblemLine characters long.
QString problemSummary(const LoadReport& report, int maxLines = 20);
