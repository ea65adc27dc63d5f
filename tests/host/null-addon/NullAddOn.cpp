// An add-on whose Instance makes nothing: the host must fail the generation and write nothing.
// Built again without Instance, as a shared object that is no add-on; for another add-on API;
// and with another kind (NULL_ADDON_KIND), an empty one among them.
#include <KorvalintAddOn.h>

#ifndef NULL_ADDON_KIND
#define NULL_ADDON_KIND "TNullComponent"
#endif

#ifdef NULL_ADDON_API_VERSION
const int32 AddOnApiVersion = NULL_ADDON_API_VERSION;
#endif

#ifndef WITHOUT_INSTANCE
TComponent* Instance(const char*, const char*, BRect, TComponent*) {
    return nullptr;
}
#endif

void Properties(char** name, char** label, char** version, char** category, char** kind,
    char** defaultName, char** notice, char** credit) {
    *name = NewAddOnText("Nothing");
    *label = NewAddOnText("Nothing");
    *version = NewAddOnText("0.0.0.1");
    *category = NewAddOnText("VIEW");
    *kind = NewAddOnText(NULL_ADDON_KIND);
    *defaultName = NewAddOnText("ANullComponent");
    *notice = NewAddOnText("test");
    *credit = NewAddOnText("test");
}
