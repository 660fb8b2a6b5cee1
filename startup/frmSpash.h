// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The splash window, on screen alone while the catalogue loads: the artwork, the toolkit's name,
// "Loading Image Database ......" and the version. Made on the GUI thread by start-up and closed
// (discarded) by it when loading ends; the user may close it before, which it tells.

#include <QWidget>

class QLabel;

class frmSpash : public QWidget {
    Q_OBJECT

public:
    explicit frmSpash(QWidget* parent = nullptr);

    // Shows the window and returns once it has really been painted on the screen, so that it is
    // not left blank while loading keeps the event loop from running.
    void showPainted();

signals:
    // The user (or the window manager for the user) closed the window.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();

    QLabel* lblVersion = nullptr;
    QLabel* lblVersion_Date = nullptr;
};
