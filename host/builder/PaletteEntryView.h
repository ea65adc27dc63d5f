#ifndef KORVALINT_PALETTE_ENTRY_VIEW_H
#define KORVALINT_PALETTE_ENTRY_VIEW_H

// One add-on in the palette: its label and version; a press drags a new component of its kind.
// The view is named after the kind.
#include <View.h>

#include <string>

class TPaletteEntryView : public BView {
public:
    static constexpr float kHeight = 24;

    TPaletteEntryView(BRect frame, const char* kind, const char* label, const char* version);

    // Wide enough for the whole text, with its margins.
    void GetPreferredSize(float* width, float* height) override;
    void Draw(BRect updateRect) override;
    // Starts a kPlaceComponent drag holding the kind, when the button is still down.
    void MouseDown(BPoint where) override;

private:
    std::string fKind;
    std::string fText;
};

#endif
