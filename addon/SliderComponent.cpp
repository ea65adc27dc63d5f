/*
 * Keeps a live BSlider and its property list together at design time. The constructor fills the
 * list with the names, the label, the table's defaults and the edges of the final frame. Later
 * edits arrive as messages and pass through ApplyUpdate to ApplyProperty, which stores each value
 * before showing it on the view. Moves and resizes are both handed to FrameMovedComponent. Mouse
 * and drop handling take the window's lock first and do nothing when they cannot get it.
 */
#include "SliderComponent.h"

#include "SliderCodeGenerator.h"
#include "SliderProperties.h"

#include <Global.h>
#include <Looper.h>
#include <Message.h>
#include <MessageCodes.h>
#include <PropertyList.h>
#include <Window.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// FloatToStr hands out a malloc'd text; the property list keeps its own copy.
std::string EdgeText(float edge) {
    char* text = FloatToStr(edge);
    // The copy has to be made before the free, which ends the life of the text it reads.
    std::string copy = text;
    free(text);
    return copy;
}

}  // namespace

TSliderComponent::TSliderComponent(
    const char* name, const char* className, BRect frame, TComponent* parent)
    : BSlider(frame, name, name, nullptr, 0, 100, B_BLOCK_THUMB, B_FOLLOW_LEFT | B_FOLLOW_TOP,
          B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS),
      TComponent(name, className) {
    fParent = parent;
    // The generator only stores this pointer while it is being built and reads the properties
    // later, so it can be made before the list is filled.
    fCodeGenerator = new TSliderCodeGenerator(this, true);
    fPropertyList->AddProperty("Name", name);
    fPropertyList->AddProperty("ClassName", className);
    fPropertyList->AddProperty("Label", className);
    for (const TPropertyEntry& entry : TSliderProperties::Table().Entries()) {
        // A null default means the table has no starting value to offer, so this loop does not add
        // that property.
        if (entry.fDefault != nullptr)
            fPropertyList->AddProperty(entry.fName, entry.fDefault);
    }

    float width = 0;
    float height = 0;
    GetPreferredSize(&width, &height);
    ResizeTo(width, height);

    // The frame is read back after ResizeTo so that the edges describe the new size: a left-top
    // corner at 10, 20 with a preferred size of 150 by 40 gives a right edge of 160 and a bottom
    // edge of 60.
    const BRect resized = Frame();
    fPropertyList->AddProperty("Top", EdgeText(resized.top));
    fPropertyList->AddProperty("Left", EdgeText(resized.left));
    fPropertyList->AddProperty("Right", EdgeText(resized.right));
    fPropertyList->AddProperty("Bottom", EdgeText(resized.bottom));
    fView = this;
}

TSliderComponent::~TSliderComponent() {
    printf("Destructor de TSliderComponent Name : %s\n", fName.c_str());
    delete fCodeGenerator;
    delete fPropertyList;
}

void TSliderComponent::MessageReceived(BMessage* message) {
    if (message->what == MSG_PROPERTY_UPDATE)
        ApplyUpdate(message);
    else
        BView::MessageReceived(message);
}

void TSliderComponent::MouseDown(BPoint where) {
    BLooper* looper = Looper();
    // A slider outside a window has no looper, and the click is dropped. Once Lock succeeds, the
    // path must reach the Unlock below.
    if (looper == nullptr || !looper->Lock())
        return;
    char fieldName[] = "Component";
    MouseDownComponent(fieldName, DRAG_COMPONENT, this, where);
    looper->Unlock();
}

void TSliderComponent::Draw(BRect updateRect) {
    BSlider::Draw(updateRect);
    // Drawn after the slider, which would otherwise paint over the handle.
    DrawResizeHandle(this);
}

void TSliderComponent::FrameMoved(BPoint /*where*/) {
    FrameMovedComponent(this);
}

void TSliderComponent::FrameResized(float /*width*/, float /*height*/) {
    FrameMovedComponent(this);
}

void TSliderComponent::DessineContour(bool draw) {
    MakeFocus(draw);
}

void TSliderComponent::DroppedOnView(BPoint where) {
    BWindow* window = Window();
    if (window == nullptr || !window->Lock())
        return;
    MoveTo(where);
    // Called directly so that the move is handled at once, while the lock is still held.
    FrameMoved(where);
    window->Unlock();
}

// Only the string fields are edits; they are applied in field order.
void TSliderComponent::ApplyUpdate(BMessage* message) {
    printf("TSliderComponent::Message Received. Message d'update recu!\n");
    char* fieldName = nullptr;
    type_code type = 0;
    // Asking by type and index walks the string fields alone, and the first index past the last of
    // them ends the loop. A field with several strings yields just its first, since FindString is
    // called without an index.
    for (int32 index = 0; message->GetInfo(B_STRING_TYPE, index, &fieldName, &type) == B_OK;
         index++) {
        const char* value = nullptr;
        if (message->FindString(fieldName, &value) != B_OK)
            continue;
        // ApplyProperty takes writable text, while the field name and the value belong to the
        // message, so both are copied first.
        std::string name = fieldName;
        std::string text = value;
        ApplyProperty(name.data(), text.data());
    }
}

void TSliderComponent::ApplyProperty(char* name, char* value) {
    // The list is updated first, then the same pair goes to each setter in turn with no early
    // return. The label is set here, on the slider itself.
    fPropertyList->SetPropertyValue(name, value);
    SetStandardProperties(name, value);
    SetFrameProperties(name, value, this);
    SetSizingProperties(name, value, this);
    SetFlagsProperties(name, value, this);
    if (strcmp(name, "Label") == 0)
        SetLabel(value);
}

std::string TSliderComponent::CheckProperty(const char* name, const char* value) const {
    // The whole list goes along because a rule can depend on another property, as Minimum does on
    // Maximum.
    return TSliderProperties::Table().Check(name, value, *fPropertyList);
}

const TPropertyTable* TSliderComponent::PropertyTable() const {
    return &TSliderProperties::Table();
}
