/*
 * Puts the component's current Label in front of the design's edits, unless those set a Label
 * themselves or the component has no such property.
 */
#include "PlacementEdits.h"

#include <Component.h>
#include <PropertyList.h>

#include <algorithm>

PlacementEdits::Values PlacementEdits::of(TComponent& component, const Values& edits) {
    TPropertyList* properties = component.fPropertyList;
    const bool labelled = std::any_of(
        edits.begin(), edits.end(), [](const auto& edit) { return edit.first == kLabel; });
    if (labelled || properties->fProperties.count(kLabel) == 0)
        return edits;
    Values placed{{kLabel, properties->GetPropertyValue(kLabel)}};
    // The design's edits keep their own order behind the Label.
    placed.insert(placed.end(), edits.begin(), edits.end());
    return placed;
}
