// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's one catalogue and the browsing position over it, for the whole run. The program
// makes one MainModule at start-up and hands it to its windows; tests make their own.

#include "DamageDatabase.h"

#include <memory>

struct MainModule {
    std::unique_ptr<DamageDatabase> database = std::make_unique<DamageDatabase>();
    qint16 CurrentDI = 0;  // indicator on display, 1..DICount once started
    qint16 CurrentDOD = 0; // degree of damage on display; 0 is the indicator's overview
};
