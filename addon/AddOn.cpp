/*
 * Gives a host what it needs to offer a slider: a function that builds a new TSliderComponent for
 * a given frame and parent, and one that fills in its descriptive texts.
 */
#include "AddOn.h"

#include "SliderComponent.h"

#include <Credits.h>

const int32 AddOnApiVersion = KORVALINT_ADDON_API_VERSION;
const char AddOnDefaultClassName[] = "BSlider";

TComponent* Instance(const char* name, const char* className, BRect frame, TComponent* parent) {
    return new TSliderComponent(name, className, frame, parent);
}

// All eight output pointers are written without a null test, so the caller must pass eight valid
// ones.
void Properties(char** menuName, char** description, char** version, char** category, char** kind,
    char** instanceName, char** notice, char** credit) {
    *menuName = NewAddOnText("New Slider");
    *description = NewAddOnText("New Slider");
    *version = NewAddOnText("1.0.0.0");
    *category = NewAddOnText("VIEW");
    *kind = NewAddOnText("TSliderComponent");
    *instanceName = NewAddOnText("ASliderComponent");
    *notice = NewAddOnText(kNoticeText);
    *credit = NewAddOnText(kCreditText);
}
