// ButtonAddOn.so's entry points: what the host looks up by name once it has loaded the file.
#include "ButtonComponent.h"

#include <KorvalintAddOn.h>

const int32 AddOnApiVersion = KORVALINT_ADDON_API_VERSION;
// What a design's button is handed as its class name when the design names none.
const char AddOnDefaultClassName[] = "BButton";

TComponent* Instance(const char* name, const char* className, BRect frame, TComponent* parent) {
    return new TButtonComponent(name, className, frame, parent);
}

void Properties(char** menuName, char** description, char** version, char** category, char** kind,
    char** instanceName, char** notice, char** credit) {
    *menuName = NewAddOnText("New Button");
    *description = NewAddOnText("A push button that sends its message");
    *version = NewAddOnText("1.0.0.0");
    *category = NewAddOnText("VIEW");
    *kind = NewAddOnText("TButtonComponent");
    *instanceName = NewAddOnText("AButtonComponent");
    *notice = NewAddOnText("2026 The Korvalint Team");
    *credit = NewAddOnText("Button add-on by the Korvalint Team");
}
