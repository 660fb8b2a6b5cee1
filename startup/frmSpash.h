#pragma once

// The splash window, on screen alone while the catalogue loads: the artwork, the toolkit's name,
// "Loading Image Database ......" and the version. Made on the GUI thread by start-up and closed
// (discarded) by it when loading ends.

#include <QWidget>

class QLabel;

class frmSpash : public QWidget {
    Q_OBJECT

public:
    explicit frmSpash(QWidget* parent = nullptr);

    // Shows the window and returns once it has really been painted on the screen, so that it is
    // not left blank while loading keeps the event loop from running.
    void showPainted();

private:
    void Form_Load();

    QLabel* lblVersion = nullptr;
    QLabel* lblVersion_Date = nullptr;
};
