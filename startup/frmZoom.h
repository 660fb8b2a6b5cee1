#pragma once

// The zoom window: the current description in large type, laid over the main window. There is
// at most one; opening it again only brings it to the front with the text it already has. It
// is discarded when closed and changes nothing in the main window.

#include <QWidget>

class QPushButton;
class TextBox;
class frmMain;

class frmZoom : public QWidget {
    Q_OBJECT

public:
    // Opens the zoom window for what main shows now, or brings the open one to the front.
    static frmZoom* open(const frmMain& main);
    // The open zoom window, if any.
    static frmZoom* current();

    QString zoomedText() const;

private:
    explicit frmZoom(const frmMain& main);
    void Form_Load(const frmMain& main);

    TextBox* txtZoom = nullptr;
    QPushButton* btnReturn = nullptr;
};
