#ifndef KORVALINT_PROPERTY_TABLE_H
#define KORVALINT_PROPERTY_TABLE_H

// A component's properties, each declared once: from the table come the defaults its list
// starts with, what each value accepts (CheckProperty), the editor for each, how the generated
// code writes each, and whether the kind holds child components.
#include <PropertyEntry.h>
#include <Rect.h>

#include <string>
#include <vector>

class TPropertyList;

class TPropertyTable {
public:
    explicit TPropertyTable(std::vector<TPropertyEntry> entries, bool holdsChildren = false);

    // The rows every view has: Name, ClassName, ResizingMode (`resizingMode` by default),
    // Flags (`flags` by default), Top, Left, Right, Bottom; then `own`.
    static TPropertyTable View(std::vector<TPropertyEntry> own, bool holdsChildren = false,
        const char* flags = "B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS",
        const char* resizingMode = "B_FOLLOW_LEFT | B_FOLLOW_TOP");
    // The view's rows with a control's Label and Message after ClassName; then `own`.
    static TPropertyTable Control(std::vector<TPropertyEntry> own);
    // The standard rows, each made once, for tables that order their rows themselves.
    static TPropertyEntry NameEntry();
    static TPropertyEntry ClassNameEntry();
    static TPropertyEntry LabelEntry();
    static TPropertyEntry ResizingModeEntry(const char* mode = "B_FOLLOW_LEFT | B_FOLLOW_TOP");
    static TPropertyEntry FlagsEntry(const char* flags);
    static std::vector<TPropertyEntry> EdgeEntries();

    // In the order declared.
    const std::vector<TPropertyEntry>& Entries() const { return fEntries; }
    // The row of `name`, or NULL for a name the component does not have.
    const TPropertyEntry* Find(const std::string& name) const;
    // Adds every property with its default; a null default is filled in as TPropertyEntry says,
    // the edges from `frame`.
    void AddDefaults(TPropertyList* list, const char* name, const char* className,
        BRect frame) const;
    // Why `value` is refused for `name`, the other values read from `properties`; empty when
    // accepted, and for a name the table does not have.
    std::string Check(const char* name, const char* value, TPropertyList& properties) const;
    // Whether components of this kind hold child components (a container's do).
    bool HoldsChildren() const { return fHoldsChildren; }
    // Declares that each component's generated code is lines of its own, made from its own
    // properties (and the name of the component holding it) alone and inserted at the
    // skeletons' marker lines, whatever other components hold: a change to one component
    // placed in the container then changes its own lines and no others.
    void SetCodeOfItsOwn() { fCodeOfItsOwn = true; }
    bool CodeOfItsOwn() const { return fCodeOfItsOwn; }

private:
    std::vector<TPropertyEntry> fEntries;
    bool fHoldsChildren;
    bool fCodeOfItsOwn = false;
};

#endif
