#ifndef KORVALINT_KORVALINT_ADD_ON_H
#define KORVALINT_KORVALINT_ADD_ON_H

// What a component add-on exports, and who owns what crosses between it and the host.
//
// An add-on is a shared object that the host opens with dlopen and searches by the plain names
// below, so they have C linkage. Build the add-on with hidden visibility (korvalint_add_addon
// does) and mark exactly these with KORVALINT_ADDON_EXPORT.
//
// Define, in one source file of the add-on, the two entry points and the version symbol:
//
//     const int32 AddOnApiVersion = KORVALINT_ADDON_API_VERSION;
//
// and, when the design should hand Instance a class name of the add-on's choosing:
//
//     const char AddOnDefaultClassName[] = "BButton";
#include <Rect.h>
#include <SupportDefs.h>

#include <cstdlib>
#include <cstring>

class TComponent;

// The add-on API this header describes. The host refuses an add-on whose AddOnApiVersion
// differs, saying which version it was built for; an add-on that exports no AddOnApiVersion is
// taken as built for version 1. Version 2 added TComponent::PropertyTable and the component base
// TViewComponent, which change TComponent's virtual functions.
#define KORVALINT_ADDON_API_VERSION 2

#define KORVALINT_ADDON_EXPORT __attribute__((visibility("default")))

extern "C" {

// A new component of the add-on's kind. name becomes its "Name" property; className is what the
// design gives (AddOnDefaultClassName when it gives none); parent is the containing component or
// nullptr. frame is the design's; a component placed from the builder's palette gets an empty
// one, a point at the drop (left = right, top = bottom), and takes its preferred size there
// (TViewComponent does). The two texts stay the caller's: the component copies what it keeps.
// The caller owns the result and destroys it through TComponent's virtual destructor, before it
// unloads the add-on: the add-on keeps no reference to it. A null result is refused by
// `korvalint check` and fails `generate`.
KORVALINT_ADDON_EXPORT TComponent* Instance(
    const char* name, const char* className, BRect frame, TComponent* parent);

// Eight texts describing the kind, by position, each with what the host does with it (all eight
// are listed by `korvalint add-ons` under the names in quotes):
//   menuName      "name": listed only.
//   description   "label": the text of the kind's entry in the builder's palette, followed by
//                 two blanks and the version; the entry shows some 140 pixels of text, about
//                 24 characters with the version, cut at its edge with no tooltip, so keep it
//                 short ("Check Box").
//   version       "version": after the label in the palette.
//   category      "category": "VIEW"; listed only.
//   kind          "kind": the component's class name, which a design names ("kind": ...) and
//                 no other loaded add-on may offer; prefer a prefix of your own
//                 ("TExampleCheckBoxComponent"). An empty kind keeps the add-on from loading.
//   instanceName  "default name": the name of a component placed from the palette, numbered
//                 ("ACheckBox2") when taken; a member of the generated class, so an identifier.
//   notice        "notice": a year and the maker; on the generated banners' author line
//                 beside the framework's makers.
//   credit        "credit": the generated files' banners name it after "Notice:", joined with
//                 the credits of the other add-ons the design uses, each once.
// Each is a new malloc copy that the caller owns and releases with free.
KORVALINT_ADDON_EXPORT void Properties(char** menuName, char** description, char** version,
    char** category, char** kind, char** instanceName, char** notice, char** credit);

// The API version the add-on was built for: KORVALINT_ADDON_API_VERSION.
KORVALINT_ADDON_EXPORT extern const int32 AddOnApiVersion;

// Optional: the class name handed to Instance for a component whose design names none. Without
// it the host hands the kind. The host copies it; it stays the add-on's.
KORVALINT_ADDON_EXPORT extern const char AddOnDefaultClassName[];
}

// One text for Properties: a new malloc copy of text, which the host releases with free; nullptr
// when memory is short.
inline char* NewAddOnText(const char* text) {
    const size_t size = strlen(text) + 1;
    char* copy = static_cast<char*>(malloc(size));
    if (copy != nullptr)
        memcpy(copy, text, size);
    return copy;
}

#endif
