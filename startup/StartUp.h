// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Starting Skelvo: the main window is made hidden, its load handling reads the catalogue while
// the splash window shows and selects indicator 1, and only then is the main window shown.
// Problems found while loading, and files of the picture folder that belong to nothing, are
// printed to standard error and shown in one message box;
// without a readable Skelvo.cfg the program says so and ends.
//
// StartUp owns the program's windows: the main window (with the problem box over it) and the
// zoom window, at most one of each. Closing a window discards it; whatever is still open when
// StartUp ends is deleted with it. Everything runs on the GUI thread.

#include "LoadReport.h"
#include "MainModule.h"
#include "ProblemSummary.h"

#include <QPointer>
#include <QString>

class frmMain;
class frmZoom;
class ProblemBox;

class StartUp {
public:
    // folder: where Skelvo.cfg and Examples are read from.
    explicit StartUp(QString folder);
    ~StartUp();
    StartUp(const StartUp&) = delete;
    StartUp& operator=(const StartUp&) = delete;

    // Runs start-up. Returns 0 with the main window shown; 0 without it when the user closed the
    // splash window while the catalogue loaded (the program then ends); or 1 when Skelvo.cfg could
    // not be opened: that is then reported in a message box, and the main window is never shown.
    int run();
    bool closedWhileLoading() const { return m_closedWhileLoading; }

    frmMain* mainWindow() const;
    // The open zoom window, if any.
    frmZoom* zoomWindow() const;
    // What a click on the description box does: opens the zoom window at the main window's
    // place with the text on display, or brings the open one to the front as it is.
    frmZoom* openZoom();

    const LoadReport& report() const { return m_report; }
    const MainModule& module() const { return m_module; }
    // The box that lists the load problems, while it is open.
    ProblemBox* problemBox() const;

private:
    void LoadConfiguration();
    void reportProblems();
    QString textToZoom() const;

    QString m_folder;
    MainModule m_module;
    LoadReport m_report;
    QPointer<frmMain> m_main;
    QPointer<frmZoom> m_zoom;
    QPointer<ProblemBox> m_problemBox;
    bool m_closedWhileLoading = false;
};
