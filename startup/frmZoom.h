// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The zoom window: a description in large type, laid over the main window. It is given its place
// and its text when it is made and changes nothing elsewhere; start-up keeps the one instance and
// brings it to the front instead of making another. It is discarded when closed.

#include <QWidget>

class QPushButton;
class TextBox;

class frmZoom : public QWidget {
    Q_OBJECT

public:
    // position: the outer top-left corner, the main window's.
    frmZoom(QPoint position, const QString& text);

    // Raises and activates the window; a minimised one comes back as it was before, maximised
    // if it was.
    void bringToFront();

    QString zoomedText() const;

private:
    void Form_Load(QPoint position, const QString& text);

    TextBox* txtZoom = nullptr;
    QPushButton* btnReturn = nullptr;
};
