// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The box that lists the problems found in the catalogue, over the main window it belongs to.
// It is no modal dialog: the user browses while reading it. Its list wraps every line whole and
// scrolls, and the box can be resized, so that it fits any screen: it opens centred on the main
// window, within the screen's available area (again when the window system has placed the main
// window), no larger than that area. It takes the keyboard when it opens, its OK button focused,
// so that Enter or Escape closes it, and hands the keyboard back to the main window when it
// closes. Owned by its main window, discarded when closed. GUI thread.

#include <QDialog>
#include <QPointer>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;

class ProblemBox : public QDialog {
    Q_OBJECT

public:
    // problems: the lines to list, one problem a line.
    ProblemBox(const QString& problems, QWidget* mainWindow);

    // The caption above the list.
    static QString caption();
    QString problems() const;
    QAbstractButton* okButton() const;

    // Shows the box. On Wayland it shows only once the main window is on the screen, so that the
    // compositor places the main window first and the box as a window of a mapped parent (an
    // xdg_toplevel's parent counts only while mapped); shown together, the box may be placed
    // first and the main window set aside to leave it room.
    void showOverMainWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The available area of the main window's screen, less what rounding may take.
    QRect availableArea() const;
    QMargins frameMargins() const;
    void fitToScreen();
    void placeOverMainWindow();

    QPointer<QWidget> m_mainWindow;
    QPlainTextEdit* m_list = nullptr;
    QAbstractButton* m_ok = nullptr;
    int m_placedAgain = 0;
    bool m_showWhenMainWindowShows = false;
};
