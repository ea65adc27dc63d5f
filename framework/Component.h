#ifndef KORVALINT_COMPONENT_H
#define KORVALINT_COMPONENT_H

// The design-time face of every component: names, children, properties, code generator, and
// the shared handling of property edits, clicks, drags and frame changes of its live view.
#include <Point.h>
#include <SupportDefs.h>

#include <string>

class BView;
class TCodeGenerator;
class TComponentList;
class TFileRW;
class TPropertyList;
class TPropertyTable;

class TComponent {
public:
    // Creates the empty property list and the empty children list.
    TComponent(const char* name, const char* className);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    // Releases the children list but not the children in it, which this component does not
    // own. fPropertyList and fCodeGenerator are the concrete component's to delete.
    virtual ~TComponent();

    // Hands `text`, fName and the container class's open files to the code generator's
    // GenerateAll; only traces when there is no generator.
    virtual void Generate(char* text, TFileRW* header, TFileRW* source);
    // Draws (true) or removes (false) the component's outline; nothing here.
    virtual void DessineContour(bool draw);
    // Called after the component was dropped at `where`; nothing here.
    virtual void DroppedOnView(BPoint where);
    // Adds `child` to fChildren; the child's fParent is left alone.
    virtual void AddChild(TComponent* child);

    // "Name" and "ClassName" replace fName and fClassName; other names do nothing.
    void SetStandardProperties(char* name, char* value);
    // "Top", "Left", "Right" or "Bottom" moves that edge of the view, keeping the opposite one.
    void SetFrameProperties(char* name, char* value, BView* view);
    // "ResizingMode": the view's mode becomes the OR of the B_FOLLOW_ names joined by "|".
    void SetSizingProperties(char* name, char* value, BView* view);
    // "Flags": the view's flags become the OR of the view-flag names joined by "|".
    void SetFlagsProperties(char* name, char* value, BView* view);

    // A mouse-down at `where` (view coordinates): resizes the view while the button is held
    // when the click is in the 10 x 10 bottom-right corner, the corner as far from the pointer
    // as it was at the press, starts a drag otherwise. Runs in
    // the view's window thread with the window locked, and keeps it busy while resizing.
    void MouseDownComponent(char* fieldName, uint32 messageCode, BView* view, BPoint where);
    // From the view's Draw: the handle that marks where a press resizes, drawn in the
    // bottom-right corner while the component is selected (its view has the focus).
    void DrawResizeHandle(BView* view);
    // Drags a `messageCode` message holding this component under `fieldName`, if the view is
    // in a window and a button is still down.
    void DragComponent(char* fieldName, uint32 messageCode, BView* view);
    // Rewrites "Top", "Left", "Right" and "Bottom" from the view's frame.
    void FrameMovedComponent(BView* view);

    // Why `value` is no value the property `name` accepts, the component's other properties
    // holding what fPropertyList holds; empty when it is accepted. Nothing is changed. This
    // base accepts any text, so a component that knows no rules need not override it.
    virtual std::string CheckProperty(const char* name, const char* value) const;
    // The table the component's properties are declared in, which the host reads their types
    // from; NULL here, for a component that declares none. The component keeps it.
    virtual const TPropertyTable* PropertyTable() const;

    std::string fName;
    std::string fClassName;
    // The component that contains this one; not owned.
    TComponent* fParent = nullptr;
    // Owned by this component and deleted by its destructor; the components in it are not.
    TComponentList* fChildren = nullptr;
    // Created here; deleted, with its properties, by the concrete component's destructor.
    TPropertyList* fPropertyList = nullptr;
    // Set and deleted by the concrete component.
    TCodeGenerator* fCodeGenerator = nullptr;
    // The view that shows the component; not owned (usually the concrete component itself).
    BView* fView = nullptr;
};

#endif
