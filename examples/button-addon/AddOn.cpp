// ButtonAddOn.so's entry points: what the host looks up by name once it has loaded the file.
#include "ButtonComponent.h"

#include <KorvalintAddOn.h>

#include <cstdlib>
#include <cstring>

namespace {

// A copy the host owns and releases with free; NULL when memory is short.
char* NewText(const char* text) {
    const size_t size = strlen(text) + 1;
    char* copy = static_cast<char*>(malloc(size));
    if (copy != NULL)
        memcpy(copy, text, size);
    return copy;
}

}  // namespace

const int32 AddOnApiVersion = KORVALINT_ADDON_API_VERSION;
// What a design's button is handed as its class name when the design names none.
const char AddOnDefaultClassName[] = "BButton";

TComponent* Instance(const char* name, const char* className, BRect frame, TComponent* parent) {
    return new TButtonComponent(name, className, frame, parent);
}

void Properties(char** menuName, char** description, char** version, char** category, char** kind,
    char** instanceName, char** notice, char** credit) {
    *menuName = NewText("New Button");
    *description = NewText("A push button that sends its message");
    *version = NewText("1.0.0.0");
    *category = NewText("VIEW");
    *kind = NewText("TButtonComponent");
    *instanceName = NewText("AButtonComponent");
    *notice = NewText("2026 The Korvalint Team");
    *credit = NewText("Button add-on by the Korvalint Team");
}
