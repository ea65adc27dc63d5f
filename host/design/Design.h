#ifndef KORVALINT_DESIGN_H
#define KORVALINT_DESIGN_H

// What a design document describes: a container view class and the components placed in it.
#include <Point.h>
#include <Rect.h>

#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ComponentDesign {
    std::string kind;  // the class name its add-on gives (e.g. TSliderComponent)
    std::string name;  // the member's name in the generated class
    // Handed to Instance (the slider's first "Label"); none: the add-on's default class name.
    std::optional<std::string> className;
    BRect frame;  // in the container view's coordinates
    std::vector<std::pair<std::string, std::string>> properties;  // edits, in document order
    std::optional<BPoint> dropPoint;  // where a drag puts its left-top corner
};

struct Design {
    std::string containerClass;  // the generated BView subclass
    BRect containerFrame;        // in the window's coordinates
    std::string program;         // the generated program's name
    std::vector<ComponentDesign> components;
    std::string selected;  // the component a preview shows selected; empty: the last one

    // The program a design that names none gets: TPanelView gives PanelView; a class name
    // without the builder's T prefix stays as it is.
    static std::string defaultProgram(const std::string& containerClass) {
        if (containerClass.size() > 1 && containerClass[0] == 'T' &&
            std::isupper(static_cast<unsigned char>(containerClass[1])))
            return containerClass.substr(1);
        return containerClass;
    }
};

#endif
