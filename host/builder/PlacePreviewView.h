#ifndef KORVALINT_PLACE_PREVIEW_VIEW_H
#define KORVALINT_PLACE_PREVIEW_VIEW_H

// The outline of a component being dragged in from the palette, the size it will take, its
// left-top corner just in from the pointer where the drop will put it. Drawn over the
// components and see-through.
#include <View.h>

class TPlacePreviewView : public BView {
public:
    explicit TPlacePreviewView(BRect frame);

    void Draw(BRect updateRect) override;
};

#endif
