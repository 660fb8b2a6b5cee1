#include "ReferenceDocument.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

QString referenceAddress()
{
    return QStringLiteral(SKELVO_REFERENCE_SERVER "/EFScale.pdf");
}

#ifdef Q_OS_WIN

namespace {

using ShellExecuteAFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

ShellExecuteAFunction shellExecute()
{
    // Bound on first use, not at start-up, and kept for later calls.
    static const ShellExecuteAFunction function = [] {
        HMODULE shell = LoadLibraryA("shell32.dll");
        return shell ? reinterpret_cast<ShellExecuteAFunction>(
                           reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteA")))
                     : nullptr;
    }();
    return function;
}

} // namespace

void openReferenceDocument()
{
    if (const ShellExecuteAFunction execute = shellExecute()) {
        // The address is ASCII, so its ANSI form is its Latin-1 form.
        const QByteArray address = referenceAddress().toLatin1();
        execute(nullptr, nullptr, address.constData(), nullptr, nullptr, SW_SHOWNORMAL);
    }
}

#else

void openReferenceDocument()
{
    QDesktopServices::openUrl(QUrl(referenceAddress()));
}

#endif
