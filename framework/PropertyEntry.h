#ifndef KORVALINT_PROPERTY_ENTRY_H
#define KORVALINT_PROPERTY_ENTRY_H

// One row of a component's property table: the property's name, its default and the type of
// its values, from which follow what it accepts, the editor the builder shows for it and how
// the generated code writes it.
#include <SupportDefs.h>
#include <ValueRules.h>

#include <string>
#include <vector>

class TPropertyList;

// What a property's text holds.
enum class TPropertyType {
    kIdentifier,   // a name of the generated code (a member), "Name"
    kMessage,      // a message constant, or empty for none
    kInt32,        // a 32-bit integer within a range
    kEdge,         // a frame edge, not past its opposite edge
    kEnumeration,  // exactly one of a list of names
    kFlags,        // names of a list joined by "|"
    kText,         // any text, edited on one line
    kLines,        // any text, edited as lines
    kMenus,        // a menu bar's menus in the menus text form (TMenuText), edited as lines
    kColour,       // "red, green, blue" with an optional alpha, each 0 to 255
    kBool,         // "true" or "false"
};

// The editor the builder offers for a type.
enum class TPropertyEditor {
    kTextField,
    kNumberField,
    kNamePopUp,
    kFlagBoxes,
    kMultiLineField,
    kColourWell,
    kCheckBox,
};

class TPropertyEntry {
public:
    // The makers, one per type. A null default is filled in by the component from Instance's
    // arguments: "Name" and "Label" take the name, "ClassName" the class name, the edges the
    // frame; any other property starts empty.
    static TPropertyEntry Identifier(const char* name);
    static TPropertyEntry Message(const char* name);
    static TPropertyEntry Int32(const char* name, const char* defaultValue,
        int32 minimum = INT32_MIN, int32 maximum = INT32_MAX);
    // `opposite`: the edge it may not pass; `lower` for "Left" and "Top", which stay at or
    // before theirs.
    static TPropertyEntry Edge(const char* name, const char* opposite, bool lower);
    static TPropertyEntry Enumeration(const char* name, const char* defaultValue,
        const std::vector<TValueRules::TNamedValue>& names);
    static TPropertyEntry Flags(const char* name, const char* defaultValue,
        const std::vector<TValueRules::TNamedValue>& names);
    static TPropertyEntry Text(const char* name, const char* defaultValue = nullptr);
    static TPropertyEntry Lines(const char* name, const char* defaultValue = nullptr);
    static TPropertyEntry Menus(const char* name, const char* defaultValue);
    static TPropertyEntry Colour(const char* name, const char* defaultValue);
    static TPropertyEntry Bool(const char* name, const char* defaultValue);

    // An integer that may not be more (NotAbove) or less (NotBelow) than the property `other`
    // as the list holds it; a value there that is no integer ties nothing.
    TPropertyEntry& NotAbove(const char* other);
    TPropertyEntry& NotBelow(const char* other);
    // Replaces the rule text written from the type.
    TPropertyEntry& Rule(const char* text);

    // Why `value` is refused, the other values read from `properties`; empty when accepted.
    std::string Problem(const std::string& value, TPropertyList& properties) const;
    // What the rule accepts, in words, as the design format's documentation lists it.
    std::string RuleText() const;
    TPropertyEditor Editor() const;
    // The message constants a value names: a message's own, a menus text's items'; none for
    // other types and for an empty message.
    std::vector<std::string> Messages(const std::string& value) const;
    // The value as a constructor argument of the generated code: texts and identifiers as
    // string literals, a message as "new BMessage(CONSTANT)" or NULL, a colour as an rgb_color,
    // anything else as written.
    std::string Code(const std::string& value) const;
    // The number a value stands for: an integer's, a name's or the OR of the names', 1 for
    // "true"; 0 when it is none of these.
    int32 Number(const std::string& value) const;

    std::string fName;
    TPropertyType fType;
    // Null: filled in from Instance's arguments (see the makers).
    const char* fDefault = nullptr;
    // The names of an enumeration or of flags, with their numbers.
    std::vector<TValueRules::TNamedValue> fNames;
    int32 fMinimum = INT32_MIN;
    int32 fMaximum = INT32_MAX;
    // The property this one's value is compared with (an integer's bound, an edge's opposite),
    // and whether this one must stay at or below it.
    const char* fOther = nullptr;
    bool fLower = true;
    // Empty: written from the type.
    std::string fRule;

private:
    TPropertyEntry(const char* name, TPropertyType type, const char* defaultValue);
    std::string Int32ValueProblem(const std::string& value, TPropertyList& properties) const;
    std::string EdgeValueProblem(const std::string& value, TPropertyList& properties) const;
    std::string NamesText(const char* last) const;
};

#endif
