#ifndef KORVALINT_BUILDER_PALETTE_WINDOW_H
#define KORVALINT_BUILDER_PALETTE_WINDOW_H

// The "Add-ons" window: one entry per loaded add-on, to be dragged into the design window.
#include "BuilderToolWindow.h"

#include <string>
#include <vector>

class TBuilderPaletteWindow : public TBuilderToolWindow {
public:
    struct Entry {
        std::string kind;
        std::string label;
        std::string version;
    };

    static constexpr const char* kTitle = "Add-ons";

    // Widened past `frame` (or the frame it remembers) when an entry's text needs it.
    TBuilderPaletteWindow(
        BRect frame, const std::vector<Entry>& entries, const BMessenger& designWindow);

    // The width that shows the whole of every entry's text.
    static float WidthFor(const std::vector<Entry>& entries);
};

#endif
