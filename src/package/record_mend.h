#pragma once
// The mend rules of the listing program over an item's record, just before its row is built.

#include "check/mend_rules.h"
#include "config/settings.h"
#include "package/item_record.h"

namespace caskwell {

// Mends `record` for a package of `mode`; the fields a rule changed hold their new values,
// quotes doubled as the row writes them.
MendOutcome mendRecord(ItemRecord& record, OutputMode mode);

} // namespace caskwell
