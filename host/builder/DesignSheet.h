#ifndef KORVALINT_DESIGN_SHEET_H
#define KORVALINT_DESIGN_SHEET_H

// The design's own properties, which "Properties" shows when no component is selected: the
// container's class ("ClassName") and size ("Width", "Height"), and the program window's
// "Title" (empty: the program's name), "Look" and "Flags", each edited as a component's are.
#include "Design.h"

#include <Rect.h>

#include <string>

class BHandler;
class TPropertyTable;

class DesignSheet {
public:
    // The container and window that `design` gives.
    explicit DesignSheet(const Design& design);

    // The rows, declared as a component's are.
    static const TPropertyTable& Table();
    // Sends the rows' types and values to `target` (kPropertyTypes, then MSG_PROPERTY_LIST),
    // `identity` given as the handler they describe.
    void send(BHandler* target, BHandler* identity) const;
    std::string value(const std::string& name) const;
    // Why `value` is refused for `name`; empty when accepted.
    std::string problem(const std::string& name, const std::string& value) const;
    // `value` must be accepted.
    void set(const std::string& name, const std::string& value);
    // Writes the container and the window into `design`.
    void into(Design& design) const;

    const std::string& containerClass() const { return containerClass_; }
    BRect containerFrame() const { return containerFrame_; }
    // The container's frame keeps its left-top corner.
    void setContainerSize(float width, float height);

private:
    WindowDesign& window();

    std::string containerClass_;
    BRect containerFrame_;
    std::optional<WindowDesign> window_;
};

#endif
