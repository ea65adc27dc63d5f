#include <Component.h>

#include <CodeGenerator.h>
#include <ComponentList.h>
#include <Global.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <OS.h>
#include <PropertyList.h>
#include <ValueRules.h>
#include <View.h>
#include <Window.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Side of the square in the bottom-right corner where a click resizes instead of dragging.
const float kResizeCorner = 10;
// Side of the handle drawn in that corner, less than the corner so a press on it resizes.
const float kResizeHandle = 5;
// Pause between two mouse polls of the resize gesture, in microseconds.
const bigtime_t kResizePollInterval = 20000;
// The smallest width and height a resize leaves.
const float kSmallestSize = 1;

// Stores `value` as text under `name`, the way every frame edge is written.
void SetEdgeProperty(TPropertyList* list, const char* name, float value) {
    char* text = FloatToStr(value);
    list->SetPropertyValue(name, text);
    free(text);
}

}  // namespace

TComponent::TComponent(const char* name, const char* className)
    : fName(name), fClassName(className) {
    fPropertyList = new TPropertyList();
    fChildren = new TComponentList();
}

TComponent::~TComponent() {
    printf("TComponent destructor\n");
    // The list would delete the children it holds; they are not ours, so it lets go first.
    fChildren->fComponents.clear();
    delete fChildren;
}

void TComponent::Generate(char* text, TFileRW* header, TFileRW* source) {
    printf("Inside TComponent::Generate \n");
    if (fCodeGenerator == nullptr)
        return;
    printf("TComponent::Generate Call To GenerateAll\n");
    fCodeGenerator->GenerateAll(text, fName.data(), header, source);
    printf("TComponent::Generate End Of Call To GenerateAll\n");
}

void TComponent::DessineContour(bool) {}

void TComponent::DroppedOnView(BPoint) {}

void TComponent::AddChild(TComponent* child) {
    printf("TCOmponent::AddChild\n");
    fChildren->AddComponent(child);
    printf("TCOmponent::AddChild After\n");
}

void TComponent::SetStandardProperties(char* name, char* value) {
    if (strcmp(name, "Name") == 0)
        fName = value;
    else if (strcmp(name, "ClassName") == 0)
        fClassName = value;
}

void TComponent::SetFrameProperties(char* name, char* value, BView* view) {
    BRect frame = view->Frame();
    float* edge = nullptr;
    if (strcmp(name, "Top") == 0)
        edge = &frame.top;
    else if (strcmp(name, "Left") == 0)
        edge = &frame.left;
    else if (strcmp(name, "Right") == 0)
        edge = &frame.right;
    else if (strcmp(name, "Bottom") == 0)
        edge = &frame.bottom;
    if (edge != nullptr)
        *edge = static_cast<float>(StrToDouble(value));
    view->MoveTo(frame.left, frame.top);
    view->ResizeTo(frame.right - frame.left, frame.bottom - frame.top);
}

void TComponent::SetSizingProperties(char* name, char* value, BView* view) {
    if (strcmp(name, "ResizingMode") == 0)
        view->SetResizingMode(TValueRules::ValueOfNames(value, TValueRules::ResizingModes()));
}

// The edge properties follow the view through its frame events, whatever the text says; the
// generated code keeps the text as written.
void TComponent::SetFlagsProperties(char* name, char* value, BView* view) {
    if (strcmp(name, "Flags") == 0)
        view->SetFlags(TValueRules::ValueOfNames(value, TValueRules::ViewFlags()) | B_FRAME_EVENTS);
}

void TComponent::MouseDownComponent(
    char* fieldName, uint32 messageCode, BView* view, BPoint where) {
    BRect bounds = view->Bounds();
    view->MakeFocus(true);
    printf("TComponent::MouseDownComponent : BRect R: %f, B: %f \n", bounds.right, bounds.bottom);
    printf("TComponent::MouseDownComponent : BPoint %f, %f \n", where.x, where.y);
    printf("TComponent::MouseDownComponent : %f, %f \n", bounds.right - where.x,
        bounds.bottom - where.y);
    bool inCorner = bounds.right - where.x < kResizeCorner && where.x < bounds.right &&
                    bounds.bottom - where.y < kResizeCorner && where.y < bounds.bottom;
    if (!inCorner) {
        DragComponent(fieldName, messageCode, view);
        return;
    }
    // The corner keeps its distance from the pointer, so it does not jump to it at the press.
    const BPoint grab(bounds.right - where.x, bounds.bottom - where.y);
    uint32 buttons = 0;
    view->GetMouse(&where, &buttons, true);
    // The state is read before each test, so the last resize is at the release position.
    while (buttons != 0) {
        snooze(kResizePollInterval);
        view->GetMouse(&where, &buttons, true);
        // Never past the left or top edge: the frame stays at least 1 x 1.
        view->ResizeTo(std::max(where.x + grab.x - bounds.left, kSmallestSize),
            std::max(where.y + grab.y - bounds.top, kSmallestSize));
        view->Invalidate();
        // The window's thread is held here until the release: it draws the new size now.
        if (BWindow* window = view->Window())
            window->UpdateIfNeeded();
    }
}

void TComponent::DrawResizeHandle(BView* view) {
    if (!view->IsFocus())
        return;
    const BRect bounds = view->Bounds();
    view->SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
    view->FillRect(BRect(bounds.right - kResizeHandle, bounds.bottom - kResizeHandle,
        bounds.right, bounds.bottom));
}

void TComponent::DragComponent(char* fieldName, uint32 messageCode, BView* view) {
    printf("Inside TComponent::CreateDragMessage\n");
    if (view->Window() == nullptr)
        return;
    BPoint where;
    uint32 buttons = 0;
    view->GetMouse(&where, &buttons, true);
    // Released before the drag could start.
    if (buttons == 0)
        return;
    printf("Inside TComponent::CreateDragMessage Before Message Drag! \n");
    BMessage message(messageCode);
    message.AddPointer(fieldName, this);
    view->DragMessage(&message, view->Bounds(), nullptr);
    printf("Inside TComponent::CreateDragMessage After Message Drag! \n");
}

void TComponent::FrameMovedComponent(BView* view) {
    printf("TComponent::FrameMovedComponent for : %s\n", fName.c_str());
    BRect frame = view->Frame();
    SetEdgeProperty(fPropertyList, "Top", frame.top);
    SetEdgeProperty(fPropertyList, "Left", frame.left);
    SetEdgeProperty(fPropertyList, "Right", frame.right);
    SetEdgeProperty(fPropertyList, "Bottom", frame.bottom);
}

std::string TComponent::CheckProperty(const char*, const char*) const {
    return std::string();
}

const TPropertyTable* TComponent::PropertyTable() const {
    return nullptr;
}
