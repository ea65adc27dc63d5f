#ifndef KORVALINT_VIEW_COMPONENT_H
#define KORVALINT_VIEW_COMPONENT_H

// A component over a platform view class, carrying the component's design-time life so that a
// new one declares its property table and its code and little else: it applies the host's
// property updates, keeps design-time clicks and keys from the live view (the builder owns
// them), keeps the frame properties following the view, moves to a drop point, shows the
// selection by the focus mark, gives an empty frame the view's preferred size, and owns the
// property list and the code generator.
#include <CodeGenerator.h>
#include <Component.h>
#include <Looper.h>
#include <Message.h>
#include <MessageCodes.h>
#include <PropertyList.h>
#include <PropertyTable.h>
#include <TextView.h>
#include <View.h>
#include <Window.h>

#include <string>
#include <utility>

template <class TView>
class TViewComponent : public TView, public TComponent {
public:
    // Builds the view from the frame, the name and `viewArguments` (what the view's
    // constructor takes after those two), then the properties from `table`, which must outlive
    // the component, and shows their defaults on the view. A frame without width or height (the
    // palette's: a point) takes the view's preferred width or height.
    template <class... TArguments>
    TViewComponent(const TPropertyTable& table, const char* name, const char* className,
        BRect frame, TComponent* parent, TArguments&&... viewArguments)
        : TView(frame, name, std::forward<TArguments>(viewArguments)...),
          TComponent(name, className),
          fTable(table) {
        fParent = parent;
        fView = this;
        // A text view (a text control's) shows the text and leaves the presses to the
        // component.
        if constexpr (requires(TView& view) { view.TextView(); }) {
            this->TextView()->MakeEditable(false);
            this->TextView()->MakeSelectable(false);
        }
        fTable.AddDefaults(fPropertyList, name, className, frame);
        for (const TPropertyEntry& entry : fTable.Entries())
            ShowOnView(entry.fName, fPropertyList->GetPropertyValue(entry.fName));
        TakePreferredSize(frame);
        FrameMovedComponent(this);
    }
    // Deletes the code generator, which the concrete component sets, and the property list.
    ~TViewComponent() override {
        delete fCodeGenerator;
        delete fPropertyList;
    }

    // Applies MSG_PROPERTY_UPDATE; every other message goes to the view.
    void MessageReceived(BMessage* message) override {
        if (message->what == MSG_PROPERTY_UPDATE)
            ApplyUpdate(message);
        else
            TView::MessageReceived(message);
    }
    // A design-time click selects, drags or resizes; the live view never sees it, nor the
    // moves and the release that follow.
    void MouseDown(BPoint where) override {
        BLooper* looper = this->Looper();
        if (looper == nullptr || !looper->Lock())
            return;
        char fieldName[] = "Component";
        MouseDownComponent(fieldName, DRAG_COMPONENT, this, where);
        looper->Unlock();
    }
    void MouseMoved(BPoint, uint32, const BMessage*) override {}
    void MouseUp(BPoint) override {}
    // Design-time keys are the builder's; a component that wants them overrides this.
    void KeyDown(const char*, int32) override {}
    // The component itself takes the focus, which shows it selected, even where the live view
    // hands its focus to a child.
    void MakeFocus(bool focus = true) override { BView::MakeFocus(focus); }
    // The view lays itself out, then the edge properties follow its frame.
    void FrameMoved(BPoint where) override {
        TView::FrameMoved(where);
        FrameMovedComponent(this);
    }
    void FrameResized(float width, float height) override {
        TView::FrameResized(width, height);
        FrameMovedComponent(this);
    }

    // Focus on or off: the view's focus mark is the outline.
    void DessineContour(bool draw) override { this->MakeFocus(draw); }
    // Moves to where; the host may call it from any thread, so it locks the window itself.
    void DroppedOnView(BPoint where) override {
        BWindow* window = this->Window();
        if (window == nullptr || !window->Lock())
            return;
        this->MoveTo(where);
        FrameMoved(where);
        window->Unlock();
    }
    // The table's rules; names the table does not have are accepted.
    std::string CheckProperty(const char* name, const char* value) const override {
        return fTable.Check(name, value, *fPropertyList);
    }
    const TPropertyTable* PropertyTable() const override { return &fTable; }

protected:
    // Applies an edit of a property of the component's own to the view, after the base has
    // applied those it knows (names, edges, resizing mode, flags, "Label", "Value"); nothing
    // here. Defaults are not passed here: the view is built with them.
    virtual void SetProperty(const std::string& /*name*/, const std::string& /*value*/) {}

private:
    // Each string field is one property's new value, applied in field order.
    void ApplyUpdate(BMessage* message) {
        char* fieldName = nullptr;
        type_code type = 0;
        for (int32 index = 0; message->GetInfo(B_STRING_TYPE, index, &fieldName, &type) == B_OK;
             index++) {
            const char* value = nullptr;
            if (message->FindString(fieldName, &value) == B_OK)
                ApplyProperty(fieldName, value);
        }
    }

    void ApplyProperty(std::string name, std::string value) {
        fPropertyList->SetPropertyValue(name, value);
        SetStandardProperties(name.data(), value.data());
        SetFrameProperties(name.data(), value.data(), this);
        ShowOnView(name, value);
        SetProperty(name, value);
    }

    // What every view, and every control, shows of its properties.
    void ShowOnView(std::string name, std::string value) {
        SetSizingProperties(name.data(), value.data(), this);
        SetFlagsProperties(name.data(), value.data(), this);
        if constexpr (requires(TView& view) { view.SetLabel(""); }) {
            if (name == "Label")
                this->SetLabel(value.c_str());
        }
        if constexpr (requires(TView& view) { view.SetValue(int32(0)); }) {
            const TPropertyEntry* entry = fTable.Find(name);
            if (name == "Value" && entry != nullptr)
                this->SetValue(entry->Number(value));
        }
    }

    void TakePreferredSize(BRect frame) {
        if (frame.Width() > 0 && frame.Height() > 0)
            return;
        float width = 0;
        float height = 0;
        this->GetPreferredSize(&width, &height);
        const BRect bounds = this->Bounds();
        this->ResizeTo(frame.Width() > 0 ? bounds.Width() : width,
            frame.Height() > 0 ? bounds.Height() : height);
    }

    const TPropertyTable& fTable;
};

#endif
