#include "ButtonComponent.h"

#include "ButtonCodeGenerator.h"

#include <Looper.h>
#include <Message.h>
#include <MessageCodes.h>
#include <PropertyList.h>
#include <Window.h>

#include <cstring>
#include <string>

// B_FRAME_EVENTS keeps the frame properties following the button while it is dragged or resized.
TButtonComponent::TButtonComponent(
    const char* name, const char* className, BRect frame, TComponent* parent)
    : BButton(frame, name, name, nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP,
          B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS),
      TComponent(name, className) {
    fParent = parent;
    fCodeGenerator = new TButtonCodeGenerator(this, true);
    fPropertyList->AddProperty("Name", name);
    fPropertyList->AddProperty("ClassName", className);
    fPropertyList->AddProperty("Label", name);
    fPropertyList->AddProperty("Message", "");
    fPropertyList->AddProperty("ResizingMode", "B_FOLLOW_LEFT | B_FOLLOW_TOP");
    fPropertyList->AddProperty("Flags", "B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS");
    // The frame tracking fills the edges from the frame, which the kit's button may have grown
    // to the font's height.
    for (const char* edge : {"Top", "Left", "Right", "Bottom"})
        fPropertyList->AddProperty(edge, "");
    FrameMovedComponent(this);
    fView = this;
}

TButtonComponent::~TButtonComponent() {
    delete fCodeGenerator;
    delete fPropertyList;
}

// Each string field of an update is one property's new value, applied in field order.
void TButtonComponent::MessageReceived(BMessage* message) {
    if (message->what != MSG_PROPERTY_UPDATE) {
        BView::MessageReceived(message);
        return;
    }
    char* fieldName = nullptr;
    type_code type = 0;
    for (int32 index = 0; message->GetInfo(B_STRING_TYPE, index, &fieldName, &type) == B_OK;
         index++) {
        const char* value = nullptr;
        if (message->FindString(fieldName, &value) != B_OK)
            continue;
        std::string name = fieldName;
        std::string text = value;
        ApplyProperty(name.data(), text.data());
    }
}

void TButtonComponent::MouseDown(BPoint where) {
    BLooper* looper = Looper();
    if (looper == nullptr || !looper->Lock())
        return;
    char fieldName[] = "Component";
    MouseDownComponent(fieldName, DRAG_COMPONENT, this, where);
    looper->Unlock();
}

void TButtonComponent::FrameMoved(BPoint) {
    FrameMovedComponent(this);
}

void TButtonComponent::FrameResized(float, float) {
    FrameMovedComponent(this);
}

void TButtonComponent::DessineContour(bool draw) {
    MakeFocus(draw);
}

void TButtonComponent::DroppedOnView(BPoint where) {
    BWindow* window = Window();
    if (window == nullptr || !window->Lock())
        return;
    MoveTo(where);
    FrameMoved(where);
    window->Unlock();
}

// The framework's Set operations handle the names every view has; the label is the button's.
void TButtonComponent::ApplyProperty(char* name, char* value) {
    fPropertyList->SetPropertyValue(name, value);
    SetStandardProperties(name, value);
    SetFrameProperties(name, value, this);
    SetSizingProperties(name, value, this);
    SetFlagsProperties(name, value, this);
    if (strcmp(name, "Label") == 0)
        SetLabel(value);
}
