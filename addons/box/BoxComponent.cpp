#include "BoxComponent.h"

#include <ControlCodeGenerator.h>

namespace {

// The borders a box draws, with the kit's numbers.
const std::vector<TValueRules::TNamedValue>& Borders() {
    static const std::vector<TValueRules::TNamedValue> names = {{"B_FANCY_BORDER", B_FANCY_BORDER},
        {"B_PLAIN_BORDER", B_PLAIN_BORDER}, {"B_NO_BORDER", B_NO_BORDER}};
    return names;
}

// The size a box without one (the palette's drop, a point) takes: room for a few controls.
const float kFirstWidth = 160;
const float kFirstHeight = 100;

}  // namespace

const TPropertyTable& TBoxComponent::Table() {
    static const TPropertyTable table = TPropertyTable::View(
        {TPropertyTable::LabelEntry(),
            TPropertyEntry::Enumeration("Border", "B_FANCY_BORDER", Borders())},
        true, "B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP");
    return table;
}

// new BBox(frame, name, resizing mode, flags, border), then its label.
TBoxComponent::TBoxComponent(
    const char* name, const char* className, BRect frame, TComponent* parent)
    : TViewComponent(Table(), name, className, frame, parent) {
    fCodeGenerator = new TControlCodeGenerator(this, "BBox", "Box.h",
        {"Name", "ResizingMode", "Flags", "Border"}, {{"SetLabel", "Label"}});
    SetProperty("Border", fPropertyList->GetPropertyValue("Border"));
    if (frame.Width() > 0 && frame.Height() > 0)
        return;
    ResizeTo(frame.Width() > 0 ? frame.Width() : kFirstWidth,
        frame.Height() > 0 ? frame.Height() : kFirstHeight);
    FrameMovedComponent(this);
}

void TBoxComponent::SetProperty(const std::string& name, const std::string& value) {
    if (name == "Border")
        SetBorder(border_style(Table().Find(name)->Number(value)));
}
