#ifndef KORVALINT_MARK_LAYOUT_H
#define KORVALINT_MARK_LAYOUT_H

// Kit-private: source files outside the kit should not include this header.
// Where a check box or a radio button puts its 12-unit mark and its label: the mark on the left,
// centred in the height, the label after it.
#include <Rect.h>

class BView;

class MarkLayout {
public:
    static constexpr float kLabelLeft = 18;

    // The mark's square in a view of these bounds.
    static BRect Mark(BRect bounds);
    // The width of the mark and the label (rounded up) with a margin, and a 16-unit height.
    static void PreferredSize(const BView* view, const char* label, float* width, float* height);
};

#endif
