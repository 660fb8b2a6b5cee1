// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceDocument.h"

#ifdef Q_OS_WIN
#include "ShellBinding.h"
#else
#include <QDesktopServices>
#include <QUrl>
#endif

QString referenceAddress()
{
    return QStringLiteral(SKELVO_REFERENCE_SERVER "/EFScale.pdf");
}

void openReferenceDocument()
{
#ifdef Q_OS_WIN
    // The address is ASCII, so its ANSI form is its Latin-1 form.
    platform::openInShell(referenceAddress().toLatin1().toStdString());
#else
    QDesktopServices::openUrl(QUrl(referenceAddress()));
#endif
}
