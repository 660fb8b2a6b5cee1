// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenedAddresses.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Catches the http and https addresses the program opens, so a test can read them back. The
// constructor diverts both schemes and the destructor undoes it, so an address is caught only
// while the object lives. Under Wine the diverted command writes to a file in the temporary
// folder, which addresses() reads; elsewhere openUrl() fills a list in memory. The order of this
// list pairs each saved command with its scheme.
const QStringList schemes{QStringLiteral("https"), QStringLiteral("http")};

#ifdef Q_OS_WIN

QString recordPath(const QTemporaryDir& folder)
{
    return QDir::toNativeSeparators(folder.filePath(QStringLiteral("opened.txt")));
}

std::wstring commandKey(const QString& scheme)
{
    return (scheme + QStringLiteral("\\shell\\open\\command")).toStdWString();
}

bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Wine's own ntdll exports this function; the one in Windows does not.
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// The default value of the scheme's command key under HKEY_CLASSES_ROOT, which Wine reads; on
// Windows itself the user's choice of browser overrides it.
QString handlerCommand(const QString& scheme)
{
    wchar_t value[1024];
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CLASSES_ROOT, commandKey(scheme).c_str(), nullptr, RRF_RT_REG_SZ, nullptr,
                     value, &size) != ERROR_SUCCESS)
        return {};
    // RegGetValueW guarantees the terminating null that this conversion relies on.
    return QString::fromWCharArray(value);
}

bool setHandlerCommand(const QString& scheme, const QString& command)
{
    const std::wstring text = command.toStdWString();
    // The size is in bytes and counts the terminating null: 3 characters make (3 + 1) * 2 = 8.
    return RegSetKeyValueW(HKEY_CLASSES_ROOT, commandKey(scheme).c_str(), nullptr, REG_SZ,
                           text.c_str(),
                           DWORD((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

#endif

} // namespace

OpenedAddresses::OpenedAddresses()
{
#ifdef Q_OS_WIN
    // Windows 10 and later keep the user's choice of browser (UserChoice) out of a program's
    // reach, so the handler can be replaced under Wine alone.
    if (!underWine()) {
        m_unavailable = QStringLiteral("Windows guards the choice of web browser, so no receiver "
                                       "can stand in for it; the call is checked under Wine");
        return;
    }
    const QString recorder = QDir::toNativeSeparators(QStringLiteral(ADDRESS_RECORDER));
    // The recorder inherits this variable, so it must be set before an address is opened.
    qputenv("SKELVO_OPENED_ADDRESSES", recordPath(m_folder).toLocal8Bit());
    for (const QString& scheme : schemes) {
        m_replacedHandlers << handlerCommand(scheme);
        // Both arguments are filled in one pass, so the second leaves a literal %1 in the command,
        // which the shell replaces with the address.
        if (!setHandlerCommand(scheme,
                               QStringLiteral("\"%1\" \"%2\"").arg(recorder, QStringLiteral("%1"))))
            m_unavailable = QStringLiteral("the handler for %1 cannot be replaced").arg(scheme);
    }
#else
    // Qt calls the handler by name, so openUrl must remain a slot.
    for (const QString& scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, this, "openUrl");
#endif
}

OpenedAddresses::~OpenedAddresses()
{
#ifdef Q_OS_WIN
    // Empty after the constructor's early return, so nothing is written then.
    for (qsizetype i = 0; i < m_replacedHandlers.size(); ++i)
        setHandlerCommand(schemes[i], m_replacedHandlers[i]);
    qunsetenv("SKELVO_OPENED_ADDRESSES");
#else
    for (const QString& scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
#endif
}

QStringList OpenedAddresses::addresses() const
{
#ifdef Q_OS_WIN
    QFile record(recordPath(m_folder));
    // The recorder creates the file with its first address; until then there is none to open.
    if (!record.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Each address ends in a newline, so "a\nb\n" would otherwise give a third, empty entry.
    return QString::fromLocal8Bit(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
#else
    return m_opened;
#endif
}

void OpenedAddresses::openUrl(const QUrl& url)
{
    m_opened << url.toString(QUrl::FullyEncoded);
}
