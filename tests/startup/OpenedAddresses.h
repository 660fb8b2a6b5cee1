// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The web addresses Skelvo hands to the system while an OpenedAddresses lives, caught in place of
// the user's browser: on Linux through Qt's handlers for https and http (QDesktopServices), on
// Windows through the shell's own handler for them, which is replaced by address_recorder for
// that time (and given back afterwards). The shell starts its handler as a process of its own,
// so there an address is caught a moment after the call: wait for it.

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

class OpenedAddresses : public QObject {
    Q_OBJECT

public:
    OpenedAddresses();
    ~OpenedAddresses() override;

    // Empty where addresses can be caught; otherwise why they cannot, for QSKIP.
    QString unavailable() const { return m_unavailable; }
    // In the order they were opened, as the handler received them.
    QStringList addresses() const;

public slots:
    void openUrl(const QUrl& url);

private:
    QString m_unavailable;
    QStringList m_opened;
    QTemporaryDir m_folder;
    QStringList m_replacedHandlers; // Windows: the commands given back at the end, https first
};
