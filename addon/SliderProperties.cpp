/*
 * Builds the slider's property table on the first call to Table and returns that same object by
 * reference from then on. The lambda gathers the entries, moves them into the table and marks it
 * before the static is set, so callers meet only the finished table.
 */
#include "SliderProperties.h"

#include <Slider.h>

const TPropertyTable& TSliderProperties::Table() {
    static const TPropertyTable table = [] {
        std::vector<TPropertyEntry> entries = {TPropertyTable::NameEntry(),
            TPropertyTable::ClassNameEntry(), TPropertyTable::LabelEntry(),
            TPropertyEntry::Int32("Minimum", "0").NotAbove("Maximum"),
            TPropertyEntry::Int32("Maximum", "100").NotBelow("Minimum"),
            TPropertyEntry::Enumeration("ThumbType", "B_BLOCK_THUMB",
                {{"B_BLOCK_THUMB", B_BLOCK_THUMB}, {"B_TRIANGLE_THUMB", B_TRIANGLE_THUMB}}),
            TPropertyEntry::Message("Message"), TPropertyTable::ResizingModeEntry(),
            TPropertyTable::FlagsEntry("B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS")};
        // The edges are appended after the slider's own entries, which puts them last in the
        // table's order.
        for (TPropertyEntry& edge : TPropertyTable::EdgeEntries())
            entries.push_back(std::move(edge));
        TPropertyTable sliders(std::move(entries));
        // Its lines name no other component but its holder, and its markers are the skeleton's.
        sliders.SetCodeOfItsOwn();
        return sliders;
    }();
    return table;
}
