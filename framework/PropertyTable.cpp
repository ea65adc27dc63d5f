/*
 * Assembles the rows that describe one kind of component, then uses them to fill a new property
 * list and to judge a proposed value. Control puts its rows before the caller's and hands them to
 * View, which puts the common rows before those and calls the constructor, so the order is settled
 * before the table exists. AddDefaults walks the rows in that order, while Check looks one up by
 * name and leaves the verdict to the entry.
 */
#include <PropertyTable.h>

#include <Global.h>
#include <PropertyList.h>

#include <cstdlib>
#include <cstring>

namespace {

// An edge as FloatToStr writes it, which the generated rectangle keeps.
std::string EdgeText(float edge) {
    // The buffer is this function's to free, so its text is copied before the release.
    char* text = FloatToStr(edge);
    std::string copy = text;
    free(text);
    return copy;
}

// The value a row without a default starts with.
std::string Filled(const TPropertyEntry& entry, const char* name, const char* className,
    BRect frame) {
    if (entry.fName == "Name" || entry.fName == "Label")
        return name;
    if (entry.fName == "ClassName")
        return className;
    if (entry.fName == "Top")
        return EdgeText(frame.top);
    if (entry.fName == "Left")
        return EdgeText(frame.left);
    if (entry.fName == "Right")
        return EdgeText(frame.right);
    if (entry.fName == "Bottom")
        return EdgeText(frame.bottom);
    // A row with no default and none of the names above starts empty.
    return std::string();
}

}  // namespace

TPropertyTable::TPropertyTable(std::vector<TPropertyEntry> entries, bool holdsChildren)
    : fEntries(std::move(entries)), fHoldsChildren(holdsChildren) {}

TPropertyTable TPropertyTable::View(std::vector<TPropertyEntry> own, bool holdsChildren,
    const char* flags, const char* resizingMode) {
    std::vector<TPropertyEntry> entries = {NameEntry(), ClassNameEntry(),
        ResizingModeEntry(resizingMode), FlagsEntry(flags)};
    // The temporary vector lives until the loop ends, so its rows can be moved out.
    for (TPropertyEntry& edge : EdgeEntries())
        entries.push_back(std::move(edge));
    for (TPropertyEntry& entry : own)
        entries.push_back(std::move(entry));
    return TPropertyTable(std::move(entries), holdsChildren);
}

TPropertyTable TPropertyTable::Control(std::vector<TPropertyEntry> own) {
    // View adds eight rows in front of these two, so the first row of `own` ends up eleventh.
    std::vector<TPropertyEntry> entries = {LabelEntry(), TPropertyEntry::Message("Message")};
    for (TPropertyEntry& entry : own)
        entries.push_back(std::move(entry));
    return View(std::move(entries));
}

TPropertyEntry TPropertyTable::NameEntry() {
    return TPropertyEntry::Identifier("Name");
}

TPropertyEntry TPropertyTable::ClassNameEntry() {
    return TPropertyEntry::Text("ClassName");
}

TPropertyEntry TPropertyTable::LabelEntry() {
    return TPropertyEntry::Text("Label");
}

TPropertyEntry TPropertyTable::ResizingModeEntry(const char* mode) {
    return TPropertyEntry::Flags("ResizingMode", mode, TValueRules::KitResizingModes())
        .Rule("B_FOLLOW_ names joined by |");
}

TPropertyEntry TPropertyTable::FlagsEntry(const char* flags) {
    return TPropertyEntry::Flags("Flags", flags, TValueRules::KitViewFlags());
}

std::vector<TPropertyEntry> TPropertyTable::EdgeEntries() {
    return {TPropertyEntry::Edge("Top", "Bottom", true), TPropertyEntry::Edge("Left", "Right", true),
        TPropertyEntry::Edge("Right", "Left", false),
        TPropertyEntry::Edge("Bottom", "Top", false)};
}

// The first match wins, and the pointer leads into fEntries, so it must not outlive the table.
const TPropertyEntry* TPropertyTable::Find(const std::string& name) const {
    for (const TPropertyEntry& entry : fEntries) {
        if (entry.fName == name)
            return &entry;
    }
    return nullptr;
}

void TPropertyTable::AddDefaults(
    TPropertyList* list, const char* name, const char* className, BRect frame) const {
    // An empty default counts as a default; only a null one reaches Filled, where `name` and
    // `className` must not be null.
    for (const TPropertyEntry& entry : fEntries)
        list->AddProperty(entry.fName, entry.fDefault != nullptr
                                           ? std::string(entry.fDefault)
                                           : Filled(entry, name, className, frame));
}

std::string TPropertyTable::Check(
    const char* name, const char* value, TPropertyList& properties) const {
    const TPropertyEntry* entry = Find(name);
    return entry == nullptr ? std::string() : entry->Problem(value, properties);
}
