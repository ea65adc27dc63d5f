/*
 * Describes one property by its type and answers from that type what a value may be, how it is
 * edited, which messages it names and how generated code writes it. A maker sets the type with its
 * default, range, names or opposite edge; NotAbove, NotBelow and Rule then refine the row. Problem
 * is the gate for a value: Code and Number refuse nothing themselves, so their results are
 * meaningful only for text that Problem accepts. Values are not kept here, so a comparison with
 * another property reads it from the list passed in.
 */
#include <PropertyEntry.h>

#include <CodeText.h>
#include <MenuText.h>
#include <PropertyList.h>

#include <cstdio>

namespace {

const char* const kEdgeRule =
    "a finite number from -1000000 to 1000000; Right not less than Left, Bottom not less "
    "than Top";

}  // namespace

// The name is copied, but fDefault keeps only the pointer, so the default text must outlive the
// entry and its copies, as a string literal does.
TPropertyEntry::TPropertyEntry(const char* name, TPropertyType type, const char* defaultValue)
    : fName(name), fType(type), fDefault(defaultValue) {}

TPropertyEntry TPropertyEntry::Identifier(const char* name) {
    return TPropertyEntry(name, TPropertyType::kIdentifier, nullptr);
}

TPropertyEntry TPropertyEntry::Message(const char* name) {
    return TPropertyEntry(name, TPropertyType::kMessage, "");
}

TPropertyEntry TPropertyEntry::Int32(
    const char* name, const char* defaultValue, int32 minimum, int32 maximum) {
    TPropertyEntry entry(name, TPropertyType::kInt32, defaultValue);
    entry.fMinimum = minimum;
    entry.fMaximum = maximum;
    return entry;
}

TPropertyEntry TPropertyEntry::Edge(const char* name, const char* opposite, bool lower) {
    // Left is made with the opposite Right and lower true, Right with Left and false, so the pair
    // keeps its order whichever of them is changed. The pointer opposite is kept, not copied, and
    // EdgeValueProblem uses it without a null test.
    TPropertyEntry entry(name, TPropertyType::kEdge, nullptr);
    entry.fOther = opposite;
    entry.fLower = lower;
    return entry;
}

TPropertyEntry TPropertyEntry::Enumeration(const char* name, const char* defaultValue,
    const std::vector<TValueRules::TNamedValue>& names) {
    TPropertyEntry entry(name, TPropertyType::kEnumeration, defaultValue);
    // The entry holds its own copy of the names, so the caller's vector need not outlive it.
    entry.fNames = names;
    return entry;
}

TPropertyEntry TPropertyEntry::Flags(const char* name, const char* defaultValue,
    const std::vector<TValueRules::TNamedValue>& names) {
    TPropertyEntry entry(name, TPropertyType::kFlags, defaultValue);
    entry.fNames = names;
    return entry;
}

TPropertyEntry TPropertyEntry::Text(const char* name, const char* defaultValue) {
    return TPropertyEntry(name, TPropertyType::kText, defaultValue);
}

TPropertyEntry TPropertyEntry::Lines(const char* name, const char* defaultValue) {
    return TPropertyEntry(name, TPropertyType::kLines, defaultValue);
}

TPropertyEntry TPropertyEntry::Menus(const char* name, const char* defaultValue) {
    return TPropertyEntry(name, TPropertyType::kMenus, defaultValue);
}

TPropertyEntry TPropertyEntry::Colour(const char* name, const char* defaultValue) {
    return TPropertyEntry(name, TPropertyType::kColour, defaultValue);
}

TPropertyEntry TPropertyEntry::Bool(const char* name, const char* defaultValue) {
    return TPropertyEntry(name, TPropertyType::kBool, defaultValue);
}

// Shares fOther and fLower with NotBelow, so a row has one tie and the later call wins. The
// reference returned is to this entry; when chained on a maker's temporary, the result must be
// copied within the same expression.
TPropertyEntry& TPropertyEntry::NotAbove(const char* other) {
    fOther = other;
    fLower = true;
    return *this;
}

TPropertyEntry& TPropertyEntry::NotBelow(const char* other) {
    fOther = other;
    fLower = false;
    return *this;
}

TPropertyEntry& TPropertyEntry::Rule(const char* text) {
    fRule = text;
    return *this;
}

std::string TPropertyEntry::Problem(const std::string& value, TPropertyList& properties) const {
    // A type without a case here reaches the empty string at the end, which accepts any value.
    switch (fType) {
        case TPropertyType::kIdentifier:
            return TValueRules::MemberNameProblem(value);
        case TPropertyType::kMessage:
            return TValueRules::MessageProblem(value);
        case TPropertyType::kInt32:
            return Int32ValueProblem(value, properties);
        case TPropertyType::kEdge:
            return EdgeValueProblem(value, properties);
        case TPropertyType::kEnumeration:
            return TValueRules::OneNameProblem(value, fNames);
        case TPropertyType::kFlags:
            return TValueRules::NamesProblem(value, fNames);
        case TPropertyType::kText:
        case TPropertyType::kLines:
            return std::string();
        case TPropertyType::kMenus:
            return TMenuText::Read(value);
        case TPropertyType::kColour:
            return TValueRules::ColourProblem(value);
        case TPropertyType::kBool:
            return TValueRules::BoolProblem(value);
    }
    return std::string();
}

// `which` must not pass `other`: the limits come in such pairs.
std::string TPropertyEntry::Int32ValueProblem(
    const std::string& value, TPropertyList& properties) const {
    int32 number = 0;
    std::string problem = TValueRules::Int32Problem(value, &number);
    if (!problem.empty())
        return problem;
    if (number < fMinimum || number > fMaximum)
        return TValueRules::Quoted(value) + " is not from " + std::to_string(fMinimum) + " to " +
               std::to_string(fMaximum);
    // The tie is checked against the value the list holds now, and equal values pass. With
    // NotAbove("Max") on Min and Max at 10, 10 is accepted but 12 is refused as "Min 12 is more
    // than Max 10". To raise both past the old maximum, Max has to be set first.
    int32 other = 0;
    if (fOther == nullptr ||
        !TValueRules::Int32Problem(properties.GetPropertyValue(fOther), &other).empty())
        return std::string();
    if (fLower ? number <= other : number >= other)
        return std::string();
    char text[128];
    snprintf(text, sizeof(text), "%s %d is %s than %s %d", fName.c_str(), static_cast<int>(number),
        fLower ? "more" : "less", fOther, static_cast<int>(other));
    return text;
}

// Lower edges ("Left", "Top") must not pass their opposite edge, nor higher ones fall below it.
std::string TPropertyEntry::EdgeValueProblem(
    const std::string& value, TPropertyList& properties) const {
    double number = 0;
    std::string problem = TValueRules::EdgeProblem(value, &number);
    if (!problem.empty())
        return problem;
    double other = 0;
    const std::string otherText = properties.GetPropertyValue(fOther);
    if (!TValueRules::EdgeProblem(otherText, &other).empty())
        return std::string();
    // Moving a frame from 10..50 to 60..100 needs Right first: Left 60 is refused while the list
    // still holds Right 50. Equal edges pass.
    if (fLower ? number <= other : number >= other)
        return std::string();
    // Both values are quoted as written; std::to_string on the doubles would show 12.5 as
    // 12.500000.
    return fName + " " + value + " is " + (fLower ? "more" : "less") + " than " + fOther + " " +
           otherText;
}

std::string TPropertyEntry::RuleText() const {
    // A text given to Rule wins for any type; it changes only the wording, not what Problem
    // accepts.
    if (!fRule.empty())
        return fRule;
    switch (fType) {
        case TPropertyType::kIdentifier:
            return "a component name (see Names); renames the member";
        case TPropertyType::kMessage:
            return "empty, or a constant of at least four capitals, digits and _ that is no "
                   "keyword and names no kit constant (B_..., NULL)";
        case TPropertyType::kInt32:
            if (fOther != nullptr)
                return std::string("a 32-bit integer, not ") + (fLower ? "more" : "less") +
                       " than " + fOther;
            if (fMinimum != INT32_MIN || fMaximum != INT32_MAX)
                return "a 32-bit integer from " + std::to_string(fMinimum) + " to " +
                       std::to_string(fMaximum);
            return "a 32-bit integer";
        case TPropertyType::kEdge:
            return kEdgeRule;
        case TPropertyType::kEnumeration:
            return NamesText(" or ");
        case TPropertyType::kFlags:
            return NamesText(", ") + " joined by |";
        case TPropertyType::kText:
        case TPropertyType::kLines:
            return "any text";
        case TPropertyType::kMenus:
            return "menus as lines: a title at the margin opens a menu, each indented line is "
                   "an item of it, LABEL = MESSAGE with an optional shortcut [Shift+][Alt+]Ctrl+K "
                   "(K a letter or digit, each shortcut once), or - for a separator; each "
                   "MESSAGE as the slider's Message, not empty";
        case TPropertyType::kColour:
            return "red, green, blue and an optional alpha, each from 0 to 255, joined by commas";
        case TPropertyType::kBool:
            return "true or false";
    }
    return std::string();
}

// "A, B or C": the names in order, `last` before the last one.
std::string TPropertyEntry::NamesText(const char* last) const {
    std::string text;
    // For the names A, B and C, " or " gives "A, B or C" and ", " gives "A, B, C". The test for
    // the first name comes before that for the last, so a single name gets no separator.
    for (size_t i = 0; i < fNames.size(); i++)
        text += std::string(i == 0 ? "" : (i + 1 == fNames.size() ? last : ", ")) +
                fNames[i].fName;
    return text;
}

TPropertyEditor TPropertyEntry::Editor() const {
    switch (fType) {
        case TPropertyType::kInt32:
        case TPropertyType::kEdge:
            return TPropertyEditor::kNumberField;
        case TPropertyType::kEnumeration:
            return TPropertyEditor::kNamePopUp;
        case TPropertyType::kFlags:
            return TPropertyEditor::kFlagBoxes;
        case TPropertyType::kLines:
        case TPropertyType::kMenus:
            return TPropertyEditor::kMultiLineField;
        case TPropertyType::kColour:
            return TPropertyEditor::kColourWell;
        case TPropertyType::kBool:
            return TPropertyEditor::kCheckBox;
        // Identifiers, messages and single-line text end here, as would a type added without a
        // case.
        default:
            return TPropertyEditor::kTextField;
    }
}

std::string TPropertyEntry::Code(const std::string& value) const {
    switch (fType) {
        case TPropertyType::kIdentifier:
        case TPropertyType::kText:
        case TPropertyType::kLines:
        case TPropertyType::kMenus:
            return "\"" + EscapedLiteral(value) + "\"";
        case TPropertyType::kMessage:
            return value.empty() ? "NULL" : "new BMessage(" + value + ")";
        case TPropertyType::kColour: {
            // Starts as opaque black, so a component that ColourProblem leaves unset still has a
            // defined value. Its answer is ignored, since only the numbers are wanted here.
            uint8 colour[4] = {0, 0, 0, 255};
            TValueRules::ColourProblem(value, colour);
            return "rgb_color{" + std::to_string(colour[0]) + ", " + std::to_string(colour[1]) +
                   ", " + std::to_string(colour[2]) + ", " + std::to_string(colour[3]) + "}";
        }
        default:
            // Numbers, names and true or false go in unquoted; flags such as A|B form a C++
            // expression as they stand, because the separator is also the OR operator.
            return value;
    }
}

std::vector<std::string> TPropertyEntry::Messages(const std::string& value) const {
    if (fType == TPropertyType::kMessage)
        return value.empty() ? std::vector<std::string>() : std::vector<std::string>{value};
    // A menus text that TMenuText::Read refuses names no messages, so one bad line hides those of
    // all the others.
    if (fType == TPropertyType::kMenus)
        return TMenuText::Messages(value);
    return {};
}

int32 TPropertyEntry::Number(const std::string& value) const {
    int32 number = 0;
    switch (fType) {
        case TPropertyType::kInt32:
            TValueRules::Int32Problem(value, &number);
            return number;
        case TPropertyType::kEnumeration:
        case TPropertyType::kFlags:
            return static_cast<int32>(TValueRules::ValueOfNames(value, fNames));
        case TPropertyType::kBool:
            // Only the exact text true gives 1; True or 1 gives 0.
            return value == "true" ? 1 : 0;
        // Edges give 0 too, although their text is a number.
        default:
            return 0;
    }
}
