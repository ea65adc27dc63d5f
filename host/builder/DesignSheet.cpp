/*
 * Presents the design's own container and window as a property sheet that works on a copy. The
 * constructor takes the values out of a Design, send() shows them, problem() judges a new value,
 * set() stores it, and into() writes the lot back; until then the Design is untouched. Table()
 * drives both the rows sent and the checks, so a row added there also needs its case in value()
 * and set().
 */
#include "DesignSheet.h"

#include "BuilderMessages.h"
#include "JoinedNames.h"
#include "PropertyRowTypes.h"
#include "WindowNames.h"

#include <Messenger.h>
#include <PropertyList.h>
#include <PropertyTable.h>
#include <ValueRules.h>

#include <cstdio>

namespace {

const char* const kClass = "ClassName";
const char* const kWidth = "Width";
const char* const kHeight = "Height";
const char* const kTitle = "Title";
const char* const kLook = "Look";
const char* const kFlags = "Flags";
const int32 kLargest = 100000;

// %g drops needless zeros: 320 reads "320" and 12.5 reads "12.5". It keeps six digits, so even
// kLargest comes out as "100000" and not with an exponent.
std::string sizeText(float size) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", size);
    return text;
}

}  // namespace

DesignSheet::DesignSheet(const Design& design)
    : containerClass_(design.containerClass), containerFrame_(design.containerFrame),
      window_(design.window) {}

// Built once, on the first call, and shared by all sheets; the entries' order is the order in
// which send() adds the values.
const TPropertyTable& DesignSheet::Table() {
    static const TPropertyTable table({TPropertyEntry::Text(kClass),
        TPropertyEntry::Int32(kWidth, "1", 1, kLargest),
        TPropertyEntry::Int32(kHeight, "1", 1, kLargest), TPropertyEntry::Text(kTitle),
        TPropertyEntry::Enumeration(kLook, "B_TITLED_WINDOW", WindowNames::looks()),
        TPropertyEntry::Flags(kFlags, "", WindowNames::flags())});
    return table;
}

void DesignSheet::send(BHandler* target, BHandler* identity) const {
    // The types go ahead of the values, so the list knows what kind each row is when its value
    // arrives.
    BMessage types = PropertyRowTypes::message(Table(), identity);
    BMessenger(target).SendMessage(&types);
    TPropertyList values;
    for (const TPropertyEntry& entry : Table().Entries())
        values.AddProperty(entry.fName, value(entry.fName));
    values.SendPropertyMessage(target, identity);
}

std::string DesignSheet::value(const std::string& name) const {
    // A design without a window shows the defaults, but looking does not give it one: window_
    // stays empty until a window property is set.
    const WindowDesign shown = window_.value_or(WindowDesign());
    if (name == kClass)
        return containerClass_;
    if (name == kWidth)
        return sizeText(containerFrame_.Width());
    if (name == kHeight)
        return sizeText(containerFrame_.Height());
    if (name == kTitle)
        return shown.title.value_or("");
    if (name == kLook)
        return shown.look;
    if (name == kFlags)
        return JoinedNames::joined(shown.flags);
    return std::string();
}

std::string DesignSheet::problem(const std::string& name, const std::string& value) const {
    if (name == kClass)
        return TValueRules::ClassNameProblem(value);
    // No flag at all is a window that moves, resizes, closes and zooms.
    if (name == kFlags && JoinedNames::split(value).empty())
        return std::string();
    const TPropertyEntry* entry = Table().Find(name);
    if (entry == nullptr)
        return "the design has no " + name;
    // The check gets an empty list, so the value is judged without the sheet's other values.
    TPropertyList none;
    return entry->Problem(value, none);
}

// std::stof throws on text that is no number, which is why problem() must have accepted the value
// first. An unknown name changes nothing.
void DesignSheet::set(const std::string& name, const std::string& value) {
    if (name == kClass)
        containerClass_ = value;
    else if (name == kWidth)
        setContainerSize(std::stof(value), containerFrame_.Height());
    else if (name == kHeight)
        setContainerSize(containerFrame_.Width(), std::stof(value));
    else if (name == kTitle)
        window().title = value.empty() ? std::nullopt : std::optional<std::string>(value);
    else if (name == kLook)
        window().look = value;
    else if (name == kFlags)
        window().flags = JoinedNames::split(value);
}

void DesignSheet::into(Design& design) const {
    design.containerClass = containerClass_;
    design.containerFrame = containerFrame_;
    // An empty window_ is written too, so a design that had no window and got no window edit still
    // has none.
    design.window = window_;
}

void DesignSheet::setContainerSize(float width, float height) {
    // BRect's Width() is right minus left, without the extra pixel: left 10 and width 300 give
    // right 310, which value() reads back as 300.
    containerFrame_.right = containerFrame_.left + width;
    containerFrame_.bottom = containerFrame_.top + height;
}

// The first edit of a window property creates the window with its defaults, so the properties not
// edited keep the values already shown.
WindowDesign& DesignSheet::window() {
    if (!window_)
        window_ = WindowDesign();
    return *window_;
}
