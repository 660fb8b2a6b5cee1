// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The zoom window: a description in large type, laid over the main window. It is given its place
// and its text when it is made and changes nothing elsewhere; start-up keeps the one instance and
// brings it to the front instead of making another. It is discarded when closed.

#include <QPointer>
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

    // On Wayland, where the compositor places every window and keeps no place a program asks
    // for, the zoom window is made a window of the main window's (an xdg_toplevel with the main
    // window as its parent), which the compositor sets over it; it becomes a window of its own
    // again when the main window closes. Elsewhere the place asked for holds, and the zoom
    // window stays a window of its own, with its own entry in the task bar.
    void standOver(QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load(QPoint position, const QString& text);

    TextBox* txtZoom = nullptr;
    QPushButton* btnReturn = nullptr;
    QPointer<QWidget> m_over;
};
