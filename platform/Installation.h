// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How Skelvo's programs come to this system, which what they advise a user follows.

namespace platform {

enum class Installation {
    // With the system's packages (Linux): the tools run by name in any shell, and libheif and
    // Qt's image format plug-ins (qt6-image-formats-plugins) are packages of their own.
    SystemPackages,
    // With Skelvo's own installer (Windows): the tools run in the Start menu's Skelvo command
    // prompt, and neither libheif nor Qt's image format plug-ins are there or to be installed.
    OwnInstaller,
};

Installation installation();

} // namespace platform
