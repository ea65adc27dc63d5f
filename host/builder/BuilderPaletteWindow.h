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

    TBuilderPaletteWindow(
        BRect frame, const std::vector<Entry>& entries, const BMessenger& designWindow);
};

#endif
