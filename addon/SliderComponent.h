#ifndef KORVALINT_SLIDER_COMPONENT_H
#define KORVALINT_SLIDER_COMPONENT_H

// A live slider in the design window that is also a component: it keeps its design state as
// properties, applies the host's edits and owns the generator that writes its code.
#include <Component.h>
#include <Slider.h>

class TSliderComponent : public BSlider, public TComponent {
public:
    // Takes the frame's left-top corner and its own preferred size.
    TSliderComponent(const char* name, const char* className, BRect frame, TComponent* parent);
    // Deletes the code generator and the property list.
    ~TSliderComponent() override;

    // Applies MSG_PROPERTY_UPDATE; everything else goes to BView.
    void MessageReceived(BMessage* message) override;
    // At design time a click selects, drags or resizes; it never changes the value.
    void MouseDown(BPoint where) override;
    // The slider, and the resize handle while it is selected.
    void Draw(BRect updateRect) override;
    void FrameMoved(BPoint where) override;
    void FrameResized(float width, float height) override;

    // Focus on or off: the control's focus mark is the outline.
    void DessineContour(bool draw) override;
    // Moves to where; may be called from any thread, so it locks the window itself.
    void DroppedOnView(BPoint where) override;
    // The rules of TSliderProperties; names the slider does not have are accepted.
    std::string CheckProperty(const char* name, const char* value) const override;
    // The slider's table, which the builder reads its editors from.
    const TPropertyTable* PropertyTable() const override;

private:
    void ApplyUpdate(BMessage* message);
    void ApplyProperty(char* name, char* value);
};

#endif
