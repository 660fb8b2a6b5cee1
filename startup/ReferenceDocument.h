// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The published reference document of the Enhanced Fujita scale, opened with whatever the user's
// system uses for web addresses. Nothing is waited for and nothing is reported.

#include <QString>

// The fixed address: the server set when Skelvo is built, and the path "/EFScale.pdf".
QString referenceAddress();

// Hands the address to the shell: ShellExecuteA of shell32.dll on Windows, bound by name at the
// first call; QDesktopServices elsewhere.
void openReferenceDocument();
