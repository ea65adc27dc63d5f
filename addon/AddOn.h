#ifndef KORVALINT_ADD_ON_H
#define KORVALINT_ADD_ON_H

// The two entry points that the builder looks up by their plain names once it has loaded
// SliderAddOn.so.
#include <Rect.h>

class TComponent;

#define SLIDER_ADDON_EXPORT __attribute__((visibility("default")))

extern "C" {

// A new slider; the caller owns it and destroys it through the TComponent face.
SLIDER_ADDON_EXPORT TComponent* Instance(
    const char* name, const char* className, BRect frame, TComponent* parent);

// Eight texts describing the component kind, each a new malloc copy that the caller frees:
// its menu name, its description, version, kind, class name, instance name, notice, credit.
SLIDER_ADDON_EXPORT void Properties(char** menuName, char** description, char** version,
    char** kind, char** className, char** instanceName, char** notice, char** credit);
}

#endif
