// CheckBoxAddOn.so's entry points: what the host looks up by name once it has loaded the file.
#include "CheckBoxComponent.h"

#include <KorvalintAddOn.h>

const int32 AddOnApiVersion = KORVALINT_ADDON_API_VERSION;
const char AddOnDefaultClassName[] = "BCheckBox";

// Each call makes a new component and hands it over: nothing here keeps or deletes it.
TComponent* Instance(const char* name, const char* className, BRect frame, TComponent* parent) {
    return new TExampleCheckBoxComponent(name, className, frame, parent);
}

// All eight pointers must be valid, since each is written without a test. The kind names the class
// that Instance creates, so the two must change together.
void Properties(char** menuName, char** label, char** version, char** category, char** kind,
    char** instanceName, char** notice, char** credit) {
    *menuName = NewAddOnText("New Check Box");
    *label = NewAddOnText("Check Box");
    *version = NewAddOnText("1.0.0.0");
    *category = NewAddOnText("VIEW");
    *kind = NewAddOnText("TExampleCheckBoxComponent");
    *instanceName = NewAddOnText("ACheckBox");
    *notice = NewAddOnText("2026 An Example Maker");
    *credit = NewAddOnText("Check box example add-on");
}
