// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListingOrder.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

// Looks for the first place where two names still differ once upper-cased and lets it decide, then
// the length, then the units as they stand. The Windows functions after it give the system's
// casing and its own comparison.
bool comesBeforeInListing(std::u16string_view a, std::u16string_view b, UpperCaseFunction upper)
{
    const auto [endA, endB] =
        std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                      [upper](char16_t x, char16_t y) { return upper(x) == upper(y); });
    if (endA != a.end() && endB != b.end())
        return upper(*endA) < upper(*endB);
    // One name begins the other: the shorter comes first, so "ab" is before "abc".
    if (endA != a.end() || endB != b.end())
        return endA == a.end();
    // Names equal but for case: "A" (0x41) is before "a" (0x61), and a name is not before itself.
    return a < b;
}

#ifdef _WIN32

char16_t upperCasedLikeNtfs(char16_t unit)
{
    // Without LCMAP_LINGUISTIC_CASING the file-system rules apply, the same for every locale.
    wchar_t upper = unit;
    const wchar_t lower = unit;
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, &lower, 1, &upper, 1, nullptr,
                      nullptr, 0) != 1)
        return unit;
    return upper;
}

int compareLikeNtfs(std::u16string_view a, std::u16string_view b)
{
    const int result =
        CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), int(a.size()),
                             reinterpret_cast<const wchar_t*>(b.data()), int(b.size()), TRUE);
    // CSTR_EQUAL is 2, so the results 1, 2 and 3 become -1, 0 and 1.
    return result - CSTR_EQUAL;
}

#endif

} // namespace platform
