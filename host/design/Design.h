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
    BRect frame;  // in the coordinates of the view holding it: its parent's or the container's
    std::vector<std::pair<std::string, std::string>> properties;  // edits, in document order
    std::optional<BPoint> dropPoint;  // where a drag puts its left-top corner, as `frame` is
    // The index in Design::components of the component holding this one, which stands before
    // it; none: the container holds it.
    std::optional<std::size_t> parent;
};

// The program's window, as a design's "window" entry gives it; what the entry leaves out is
// what a design without the entry generates.
struct WindowDesign {
    std::optional<std::string> title;      // none: the program's name
    std::string look = "B_TITLED_WINDOW";  // the kit's window_type
    // The kit's window flags; empty: a movable, resizable, closable, zoomable window.
    std::vector<std::string> flags = {"B_NOT_RESIZABLE", "B_NOT_ZOOMABLE"};
};

struct Design {
    std::string containerClass;  // the generated BView subclass
    BRect containerFrame;        // in the window's coordinates
    std::string program;         // the generated program's name
    std::optional<WindowDesign> window;  // none: the entry is left out
    // Every component, each parent before the components it holds.
    std::vector<ComponentDesign> components;
    std::string selected;  // the component a preview shows selected; empty: the last one

    // For each component, the indices of the components it holds, in order; then those the
    // container holds.
    std::vector<std::vector<std::size_t>> holdings() const {
        std::vector<std::vector<std::size_t>> held(components.size() + 1);
        for (std::size_t i = 0; i < components.size(); i++)
            held[components[i].parent.value_or(components.size())].push_back(i);
        return held;
    }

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
