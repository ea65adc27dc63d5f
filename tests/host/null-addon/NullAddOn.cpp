// An add-on whose Instance makes nothing: the host must fail the generation and write nothing.
// Built again without Instance, as a shared object that is no add-on; making one component only
// (MAKES_ONE), the one the design's check asks for; making every component, each of which writes
// no code (WRITES_NOTHING); for another add-on API; and with another kind (NULL_ADDON_KIND), an
// empty one among them.
#include <KorvalintAddOn.h>

#ifndef NULL_ADDON_KIND
#define NULL_ADDON_KIND "TNullComponent"
#endif

#ifndef NULL_ADDON_API_VERSION
#define NULL_ADDON_API_VERSION KORVALINT_ADDON_API_VERSION
#endif

// Left out for version 1, which predates the symbol.
#if NULL_ADDON_API_VERSION != 1
const int32 AddOnApiVersion = NULL_ADDON_API_VERSION;
#endif

#if defined(MAKES_ONE)
#include <Component.h>
#include <PropertyList.h>

namespace {

// Enough for the design's check, which then lets the generation run into the missing second.
class TOnlyComponent : public TComponent {
public:
    TOnlyComponent(const char* name, const char* className) : TComponent(name, className) {}
    ~TOnlyComponent() override { delete fPropertyList; }
};

bool gMade = false;

}  // namespace

TComponent* Instance(const char* name, const char* className, BRect, TComponent*) {
    if (gMade)
        return nullptr;
    gMade = true;
    return new TOnlyComponent(name, className);
}
#elif defined(WRITES_NOTHING)
#include <Component.h>
#include <PropertyList.h>
#include <View.h>

namespace {

// A view on the design, with no code generator.
class TSilentComponent : public BView, public TComponent {
public:
    TSilentComponent(const char* name, const char* className, BRect frame)
        : BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW), TComponent(name, className) {
        fView = this;
    }
    ~TSilentComponent() override { delete fPropertyList; }
};

}  // namespace

TComponent* Instance(const char* name, const char* className, BRect frame, TComponent*) {
    return new TSilentComponent(name, className, frame);
}
#elif !defined(WITHOUT_INSTANCE)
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
