// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// File names in the order of an NTFS listing: each UTF-16 code unit upper-cased on its own (no
// "SS" for "ß"), then compared code unit by code unit, so that "_" comes after the letters.

#include <string_view>

namespace platform {

using UpperCaseFunction = char16_t (*)(char16_t unit);

// True when a comes before b once each code unit is upper-cased with upper; names equal after
// that fall back to their own code units so that the order is total.
bool comesBeforeInListing(std::u16string_view a, std::u16string_view b, UpperCaseFunction upper);

#ifdef _WIN32

// One code unit upper-cased by the system's file-system rules, the rules NTFS compares names by.
char16_t upperCasedLikeNtfs(char16_t unit);

// The system's own comparison of two names without regard to case (CompareStringOrdinal):
// negative, 0 or positive. It checks the order above and is not used to compute it.
int compareLikeNtfs(std::u16string_view a, std::u16string_view b);

#endif

} // namespace platform
