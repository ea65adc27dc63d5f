#ifndef KORVALINT_BUTTON_COMPONENT_H
#define KORVALINT_BUTTON_COMPONENT_H

// A live button in the design window that is also a component: it keeps its design state as
// properties, applies the host's edits and owns the generator that writes its code.
#include <Button.h>
#include <Component.h>

class TButtonComponent : public BButton, public TComponent {
public:
    TButtonComponent(const char* name, const char* className, BRect frame, TComponent* parent);
    // Deletes the code generator and the property list, which TComponent leaves to us.
    ~TButtonComponent() override;

    // Applies MSG_PROPERTY_UPDATE; everything else goes to BView.
    void MessageReceived(BMessage* message) override;
    // At design time a click selects, drags or resizes; it never presses the button.
    void MouseDown(BPoint where) override;
    void FrameMoved(BPoint where) override;
    void FrameResized(float width, float height) override;

    // Focus on or off: the control's focus mark is the outline.
    void DessineContour(bool draw) override;
    // Moves to where; the host may call it from any thread, so it locks the window itself.
    void DroppedOnView(BPoint where) override;

private:
    void ApplyProperty(char* name, char* value);
};

#endif
