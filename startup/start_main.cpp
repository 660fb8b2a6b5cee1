// SPDX-License-Identifier: GPL-3.0-or-later
// skelvo-start: what the Start-menu entry "Skelvo" runs on Windows, as skelvo-desktop does on
// Linux. It starts Skelvo in the catalogue folder of the account that starts it, Documents\Skelvo,
// made on that account's first start from the shipped catalogue (a copy of its Skelvo.cfg and an
// empty Examples folder for the photos) unless it holds a Skelvo.cfg already. A folder made
// once is the user's: it is never made again, and no other account's is ever touched. What goes
// wrong is said in a message box, since nothing else of it shows.

#include "MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

int refused(const QString& text)
{
    platform::showMessageBox(u"Skelvo",
                             {reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())},
                             platform::MessageKind::Error);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QDir programs(QCoreApplication::applicationDirPath());
    const QString shipped =
        programs.absoluteFilePath(QStringLiteral("../share/skelvo/catalogue/Skelvo.cfg"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return refused(QStringLiteral("Skelvo finds no Documents folder for your account."));
    const QDir folder(QDir(documents).filePath(QStringLiteral("Skelvo")));
    const QString configuration = folder.filePath(QStringLiteral("Skelvo.cfg"));
    const QString shown = QDir::toNativeSeparators(folder.path());
    if (!QFile::exists(configuration)) {
        if (!folder.mkpath(QStringLiteral("Examples")))
            return refused(
                QStringLiteral("Skelvo cannot make your catalogue folder %1.").arg(shown));
        QFile copy(shipped);
        if (!copy.copy(configuration))
            return refused(QStringLiteral("Skelvo cannot copy its catalogue %1 into %2: %3")
                               .arg(QDir::toNativeSeparators(shipped), shown, copy.errorString()));
        // The copy is the user's to edit, whatever the installed file allowed.
        QFile::setPermissions(configuration, QFile::permissions(configuration) |
                                                 QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
    const QString skelvo = programs.absoluteFilePath(QStringLiteral("skelvo.exe"));
    if (!QProcess::startDetached(skelvo, {}, folder.path()))
        return refused(
            QStringLiteral("Skelvo cannot start %1.").arg(QDir::toNativeSeparators(skelvo)));
    return 0;
}
