// SPDX-License-Identifier: GPL-3.0-or-later
#include "DamageDatabase.h"

namespace {

// Reads the catalogue tables with a bounds check: example() goes through degree(), and degree()
// through indicator(). An index outside a table ends at this one blank indicator, so the reference
// returned is valid for any index.
const DamageIndicator emptyIndicator;

// Tests against the table's full size, not the count filled, so slot 0 and unfilled slots pass.
template <typename Table> bool holds(const Table& table, int index)
{
    return index >= 0 && index < int(table.size());
}

} // namespace

const DamageIndicator& DamageDatabase::indicator(int di) const
{
    return holds(DI, di) ? DI[di] : emptyIndicator;
}

const DegreeOfDamage& DamageDatabase::degree(int di, int dod) const
{
    const DamageIndicator& owner = indicator(di);
    return holds(owner.DOD, dod) ? owner.DOD[dod] : emptyIndicator.DOD[0];
}

const Picture& DamageDatabase::example(int di, int dod, int example) const
{
    const DegreeOfDamage& owner = degree(di, dod);
    return holds(owner.ExamplePicture, example) ? owner.ExamplePicture[example]
                                                : emptyIndicator.DOD[0].ExamplePicture[0];
}
