#include "SliderProperties.h"

#include <PropertyList.h>
#include <ValueRules.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

std::string AnyText(const std::string&, TPropertyList&) {
    return std::string();
}

std::string MemberName(const std::string& value, TPropertyList&) {
    return TValueRules::MemberNameProblem(value);
}

// `which` must not pass `other`: the limits and the edges come in such pairs.
std::string Ordered(
    const char* which, int32 value, const char* other, int32 otherValue, bool lower) {
    if (lower ? value <= otherValue : value >= otherValue)
        return std::string();
    char text[128];
    snprintf(text, sizeof(text), "%s %d is %s than %s %d", which, static_cast<int>(value),
        lower ? "more" : "less", other, static_cast<int>(otherValue));
    return text;
}

std::string Limit(const std::string& value, TPropertyList& properties, bool minimum) {
    int32 number = 0;
    std::string problem = TValueRules::Int32Problem(value, &number);
    if (!problem.empty())
        return problem;
    const char* other = minimum ? "Maximum" : "Minimum";
    int32 otherNumber = 0;
    if (!TValueRules::Int32Problem(properties.GetPropertyValue(other), &otherNumber).empty())
        return std::string();
    return Ordered(minimum ? "Minimum" : "Maximum", number, other, otherNumber, minimum);
}

std::string Minimum(const std::string& value, TPropertyList& properties) {
    return Limit(value, properties, true);
}

std::string Maximum(const std::string& value, TPropertyList& properties) {
    return Limit(value, properties, false);
}

std::string ThumbType(const std::string& value, TPropertyList&) {
    if (value == "B_BLOCK_THUMB" || value == "B_TRIANGLE_THUMB")
        return std::string();
    return TValueRules::Quoted(value) + " is not one of B_BLOCK_THUMB, B_TRIANGLE_THUMB";
}

// The constant is defined above the kit's includes, so a lower-case name could replace any
// parameter or function name of the kit's headers; constants are written in capitals anyway.
std::string Message(const std::string& value, TPropertyList&) {
    if (value.empty())
        return std::string();
    std::string problem = TValueRules::IdentifierProblem(value);
    if (!problem.empty())
        return problem;
    if (value.size() < 4)
        return TValueRules::Quoted(value) +
               " is shorter than four characters; its last four make the "
               "message's code (hint: MSG_" +
               value + ")";
    bool capitals = std::isupper(static_cast<unsigned char>(value[0])) &&
                    std::all_of(value.begin(), value.end(), [](char c) {
                        return std::isupper(static_cast<unsigned char>(c)) ||
                               std::isdigit(static_cast<unsigned char>(c)) || c == '_';
                    });
    if (!capitals)
        return TValueRules::Quoted(value) +
               " is not written in capitals, digits and _, as a message "
               "constant is";
    if (value.compare(0, 2, "B_") == 0 || value == "NULL")
        return TValueRules::Quoted(value) + " names a constant of the kit";
    return std::string();
}

std::string ResizingMode(const std::string& value, TPropertyList&) {
    return TValueRules::NamesProblem(value, TValueRules::ResizingModes());
}

std::string Flags(const std::string& value, TPropertyList&) {
    return TValueRules::NamesProblem(value, TValueRules::ViewFlags());
}

// `lower` edges ("Left", "Top") must not pass their opposite edge.
std::string Edge(const std::string& value, TPropertyList& properties, const char* name,
    const char* opposite, bool lower) {
    double number = 0;
    std::string problem = TValueRules::EdgeProblem(value, &number);
    if (!problem.empty())
        return problem;
    double other = 0;
    if (!TValueRules::EdgeProblem(properties.GetPropertyValue(opposite), &other).empty())
        return std::string();
    if (lower ? number <= other : number >= other)
        return std::string();
    return std::string(name) + " " + value + " is " + (lower ? "more" : "less") + " than " +
           opposite + " " + properties.GetPropertyValue(opposite);
}

std::string Top(const std::string& value, TPropertyList& properties) {
    return Edge(value, properties, "Top", "Bottom", true);
}

std::string Left(const std::string& value, TPropertyList& properties) {
    return Edge(value, properties, "Left", "Right", true);
}

std::string Right(const std::string& value, TPropertyList& properties) {
    return Edge(value, properties, "Right", "Left", false);
}

std::string Bottom(const std::string& value, TPropertyList& properties) {
    return Edge(value, properties, "Bottom", "Top", false);
}

const char* const kEdgeRule =
    "a finite number from -1000000 to 1000000; Right not less than Left, Bottom not less "
    "than Top";

}  // namespace

const std::vector<TSliderProperties::TEntry>& TSliderProperties::Entries() {
    static const std::vector<TEntry> entries = {
        {"Name", NULL, MemberName, "a component name (see Names); renames the member"},
        {"ClassName", NULL, AnyText, "any text"},
        {"Label", NULL, AnyText, "any text"},
        {"Minimum", "0", Minimum, "a 32-bit integer, not more than Maximum"},
        {"Maximum", "100", Maximum, "a 32-bit integer, not less than Minimum"},
        {"ThumbType", "B_BLOCK_THUMB", ThumbType, "B_BLOCK_THUMB or B_TRIANGLE_THUMB"},
        {"Message", "", Message,
            "empty, or a constant of at least four capitals, digits and _ that is no keyword "
            "and names no kit constant (B_..., NULL)"},
        {"ResizingMode", "B_FOLLOW_LEFT | B_FOLLOW_TOP", ResizingMode,
            "B_FOLLOW_ names joined by |"},
        {"Flags", "B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS", Flags,
            "B_WILL_DRAW, B_NAVIGABLE, B_FRAME_EVENTS joined by |"},
        {"Top", NULL, Top, kEdgeRule},
        {"Left", NULL, Left, kEdgeRule},
        {"Right", NULL, Right, kEdgeRule},
        {"Bottom", NULL, Bottom, kEdgeRule},
    };
    return entries;
}

const TSliderProperties::TEntry* TSliderProperties::Find(const std::string& name) {
    for (const TEntry& entry : Entries()) {
        if (name == entry.fName)
            return &entry;
    }
    return NULL;
}
