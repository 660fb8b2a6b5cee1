// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps the keyboard focus off controls that a change of view hides. Qt hands the focus of a
// hidden control on along the focus chain, to whatever comes next (on the main window a push
// button), and shows no focus there, since the move did not come from the keyboard: the next
// Space would press a button the user never chose. Here the focus goes to a home control instead,
// one that is always shown and shows the focus (the description box's text cursor).
//
// Watches the controls given, which must live as long as the keeper; GUI thread only.

#include <QObject>
#include <QPointer>

class QWidget;

class FocusKeeper : public QObject {
    Q_OBJECT

public:
    FocusKeeper(QWidget* home, const QList<QWidget*>& watched, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_home;
};
