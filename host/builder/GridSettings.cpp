/*
 * Reads the grid's keys from the preferences file over the defaults, and writes the on/off key
 * back when it is switched.
 */
#include "GridSettings.h"

#include "BuilderMessages.h"

#include <BOption.h>
#include <GeneralException.h>

namespace {

const char* const kOnKey = "Grid_On";
const char* const kSizeKey = "Grid_Size";

}  // namespace

GridSettings GridSettings::read() {
    const BOption stored(builder::kPreferencesFile);
    GridSettings grid;
    if (stored.HasBool(kOnKey))
        stored.GetBool(kOnKey, &grid.on_);
    float size = 0;
    stored.GetFloat(kSizeKey, &size);
    // size starts at 0, below kSmallest, so a call that leaves it untouched keeps the default.
    if (size >= kSmallest && size <= kLargest)
        grid.size_ = size;
    return grid;
}

bool GridSettings::setOn(bool on) {
    // Set before the file is opened, so the switch holds in this object even when false is
    // returned.
    on_ = on;
    try {
        BOption stored(builder::kPreferencesFile);
        stored.SetBool(kOnKey, on);
        return stored.ApplyUpdates() == B_OK;
    } catch (const GeneralException&) {
        // The file holds another type under the key: the grid switches for this session only.
        return false;
    }
}
