/*
 * Decides whether a text can serve as a property value or as a name in generated code, and reads
 * numbers, colours and joined names out of such texts. A check answers with an empty string or
 * with the reason for refusal. The name checks build on each other: ClassNameProblem starts with
 * MemberNameProblem, which starts with IdentifierProblem, as MessageProblem does too, so a rule
 * added to IdentifierProblem reaches them all. Joined names are split by NamesIn and compared with
 * the tables of names and values. Those tables and the hashed name sets are static locals, built
 * on first use and only read afterwards.
 */
#include <ValueRules.h>

#include <HeaderMacros.h>
#include <InterfaceDefs.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

namespace {

// Only spaces and tabs count as blanks; a line break stays in the text and makes a later
// comparison fail.
std::string Trimmed(const std::string& text) {
    const char* blanks = " \t";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    // For a tab, a space, "B_X" and a space, first is 2 and the last non-blank is at 4, so three
    // characters are kept.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The names between the bars of `text`, blanks around them dropped.
std::vector<std::string> NamesIn(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    // The test is <= so that the end of the text still yields a name: "A|" gives "A" and an empty
    // name, and an empty text gives one empty name. NamesProblem relies on this to refuse both.
    while (start <= text.size()) {
        size_t end = text.find('|', start);
        if (end == std::string::npos)
            end = text.size();
        names.push_back(Trimmed(text.substr(start, end - start)));
        start = end + 1;
    }
    return names;
}

// The names of a list, hashed once: every component's name and message are looked up.
using NameSet = std::unordered_set<std::string>;

bool Holds(const NameSet& names, const std::string& name) {
    return names.count(name) != 0;
}

}  // namespace

std::string TValueRules::Quoted(const std::string& text) {
    std::string quoted = "\"";
    // The bytes are taken as unsigned; as negative chars, those of UTF-8 letters would pass the
    // test for control characters and be escaped.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            char escape[8];
            // A tab becomes \x09: four characters and the closing null, which fit the buffer.
            snprintf(escape, sizeof(escape), "\\x%02x", c);
            quoted += escape;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

const std::vector<TValueRules::TNamedValue>& TValueRules::ResizingModes() {
    static const std::vector<TNamedValue> modes = {
        {"B_FOLLOW_LEFT", B_FOLLOW_LEFT},
        {"B_FOLLOW_TOP", B_FOLLOW_TOP},
        {"B_FOLLOW_RIGHT", B_FOLLOW_RIGHT},
        {"B_FOLLOW_LEFT_RIGHT", B_FOLLOW_LEFT_RIGHT},
        {"B_FOLLOW_H_CENTER", B_FOLLOW_H_CENTER},
        {"B_FOLLOW_BOTTOM", B_FOLLOW_BOTTOM},
        {"B_FOLLOW_TOP_BOTTOM", B_FOLLOW_TOP_BOTTOM},
        {"B_FOLLOW_V_CENTER", B_FOLLOW_V_CENTER},
    };
    return modes;
}

const std::vector<TValueRules::TNamedValue>& TValueRules::ViewFlags() {
    static const std::vector<TNamedValue> flags = {
        {"B_WILL_DRAW", B_WILL_DRAW},
        {"B_NAVIGABLE", B_NAVIGABLE},
        {"B_FRAME_EVENTS", B_FRAME_EVENTS},
    };
    return flags;
}

const std::vector<TValueRules::TNamedValue>& TValueRules::KitResizingModes() {
    // The shorter table is copied and extended, so a mode added to ResizingModes appears here too.
    // The lambda runs once, on the first call.
    static const std::vector<TNamedValue> modes = [] {
        std::vector<TNamedValue> all = ResizingModes();
        all.insert(all.end(),
            {{"B_FOLLOW_NONE", B_FOLLOW_NONE}, {"B_FOLLOW_ALL_SIDES", B_FOLLOW_ALL_SIDES},
                {"B_FOLLOW_ALL", B_FOLLOW_ALL}});
        return all;
    }();
    return modes;
}

const std::vector<TValueRules::TNamedValue>& TValueRules::KitViewFlags() {
    static const std::vector<TNamedValue> flags = [] {
        std::vector<TNamedValue> all = ViewFlags();
        all.insert(all.end(),
            {{"B_FULL_UPDATE_ON_RESIZE", B_FULL_UPDATE_ON_RESIZE},
                {"B_PULSE_NEEDED", B_PULSE_NEEDED}, {"B_NAVIGABLE_JUMP", B_NAVIGABLE_JUMP},
                {"B_SUBPIXEL_PRECISE", B_SUBPIXEL_PRECISE},
                {"B_DRAW_ON_CHILDREN", B_DRAW_ON_CHILDREN},
                {"B_INPUT_METHOD_AWARE", B_INPUT_METHOD_AWARE}});
        return all;
    }();
    return flags;
}

const std::vector<TValueRules::TNamedValue>& TValueRules::ControlValues() {
    static const std::vector<TNamedValue> values = {
        {"B_CONTROL_OFF", B_CONTROL_OFF},
        {"B_CONTROL_ON", B_CONTROL_ON},
    };
    return values;
}

uint32 TValueRules::ValueOfNames(const std::string& text, const std::vector<TNamedValue>& table) {
    uint32 result = 0;
    // A repeated name changes nothing, as its bits are already set. Unknown and empty names are
    // skipped silently, so a caller that must report them needs NamesProblem as well.
    for (const std::string& name : NamesIn(text)) {
        for (const TNamedValue& entry : table) {
            if (name == entry.fName)
                result |= entry.fValue;
        }
    }
    return result;
}

std::string TValueRules::NamesProblem(
    const std::string& text, const std::vector<TNamedValue>& table) {
    std::string known;
    for (const TNamedValue& entry : table)
        known += (known.empty() ? "" : ", ") + std::string(entry.fName);
    // The first bad name decides the answer; later ones are not reported.
    for (const std::string& name : NamesIn(text)) {
        bool found = std::any_of(table.begin(), table.end(),
            [&](const TNamedValue& entry) { return name == entry.fName; });
        // Tested before `found`, since an empty name is in no table and would otherwise get the
        // less helpful message below.
        if (name.empty())
            return Quoted(text) + " has an empty name between bars; expected names of " + known +
                   " joined by |";
        if (!found)
            return Quoted(name) + " is not one of " + known;
    }
    return std::string();
}

std::string TValueRules::OneNameProblem(
    const std::string& text, const std::vector<TNamedValue>& table) {
    std::string known;
    for (const TNamedValue& entry : table)
        known += (known.empty() ? "" : ", ") + std::string(entry.fName);
    // The text is compared whole and untrimmed: "B_CONTROL_ON" with a blank in front is refused
    // here, though NamesProblem would drop the blank.
    if (std::any_of(table.begin(), table.end(),
            [&](const TNamedValue& entry) { return text == entry.fName; }))
        return std::string();
    return Quoted(text) + " is not one of " + known;
}

std::string TValueRules::BoolProblem(const std::string& text) {
    // The match is exact, so "True" or a text with blanks around it is refused.
    if (text == "true" || text == "false")
        return std::string();
    return Quoted(text) + " is neither true nor false";
}

std::string TValueRules::ColourProblem(const std::string& text, uint8 colour[4]) {
    // Alpha is preset to 255 and keeps that value when only three parts are given.
    uint8 parts[4] = {0, 0, 0, 255};
    size_t count = 0;
    size_t start = 0;
    // As in NamesIn, a trailing comma yields one more, empty part: "1,2,3," is refused because its
    // fourth part is no number.
    while (start <= text.size()) {
        size_t end = std::min(text.find(',', start), text.size());
        const std::string part = Trimmed(text.substr(start, end - start));
        int32 number = 0;
        // The count is tested first, which keeps the write to parts[count] within its four
        // elements: "1,2,3,4,5" is refused at the fifth part. `number` is compared only after
        // Int32Problem has accepted the part and set it.
        if (count == 4 || !Int32Problem(part, &number).empty() || number < 0 || number > 255)
            return Quoted(text) + " is not a colour: red, green, blue and, if given, alpha, each "
                                  "from 0 to 255, joined by commas";
        parts[count++] = static_cast<uint8>(number);
        start = end + 1;
    }
    if (count < 3)
        return Quoted(text) + " is not a colour: it needs red, green and blue";
    // Copied only once the whole text has passed, so a refused text leaves the caller's array as
    // it was.
    if (colour != NULL)
        std::copy(parts, parts + 4, colour);
    return std::string();
}

// The constant is defined above the kit's includes, so a lower-case name could replace any
// parameter or function name of the kit's headers; constants are written in capitals anyway.
std::string TValueRules::MessageProblem(const std::string& text) {
    if (text.empty())
        return std::string();
    std::string problem = IdentifierProblem(text);
    if (!problem.empty())
        return problem;
    // "OK" is refused with the hint MSG_OK, which is long enough.
    if (text.size() < 4)
        return Quoted(text) +
               " is shorter than four characters; its last four make the "
               "message's code (hint: MSG_" +
               text + ")";
    // The first character must be a capital letter, so a leading underscore fails even where
    // IdentifierProblem lets it through, as in "_123".
    bool capitals = std::isupper(static_cast<unsigned char>(text[0])) &&
                    std::all_of(text.begin(), text.end(), [](char c) {
                        return std::isupper(static_cast<unsigned char>(c)) ||
                               std::isdigit(static_cast<unsigned char>(c)) || c == '_';
                    });
    if (!capitals)
        return Quoted(text) + " is not written in capitals, digits and _, as a message "
                              "constant is";
    // The whole B_ prefix is refused, whether or not the kit has a constant of that name.
    if (text.compare(0, 2, "B_") == 0 || text == "NULL")
        return Quoted(text) + " names a constant of the kit";
    return std::string();
}

std::string TValueRules::IdentifierProblem(const std::string& text) {
    // Must come first: the tests below read text[0], and the callers that continue after an empty
    // answer count on a text with at least one character.
    if (text.empty())
        return "an empty text is not a C++ identifier";
    if (std::isdigit(static_cast<unsigned char>(text[0])))
        return Quoted(text) + " is not a C++ identifier: it starts with a digit";
    // The first offending character is the one shown, with a blank spelled out because it is hard
    // to see between quotes.
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return Quoted(text) + " is not a C++ identifier: it holds " +
                   (c == ' ' ? std::string("a blank") : Quoted(std::string(1, c)));
    }
    // The two iterators come from separate calls, which works only because Keywords returns a
    // reference to the same static vector each time.
    static const NameSet keywords(Keywords().begin(), Keywords().end());
    if (Holds(keywords, text))
        return Quoted(text) + " is a C++ keyword";
    // A binary search needs kHeaderMacros sorted in the byte order of std::string; an entry out of
    // place could be missed. The same holds for kKitConstants and kHeaderNames below.
    if (std::binary_search(std::begin(kHeaderMacros), std::end(kHeaderMacros), text))
        return Quoted(text) + " is a macro of the headers the generated code includes";
    // "a__b" and "_View" are refused, while "_view" and a lone "_" pass.
    if (text.find("__") != std::string::npos ||
        (text[0] == '_' && text.size() > 1 && std::isupper(static_cast<unsigned char>(text[1]))))
        return Quoted(text) + " is reserved to the compiler (it holds __ or starts with _ and a "
                              "capital)";
    return std::string();
}

std::string TValueRules::MemberNameProblem(const std::string& text) {
    // The identifier rules go first, so a text that breaks several rules is reported for the most
    // basic one.
    std::string problem = IdentifierProblem(text);
    if (!problem.empty())
        return problem;
    static const NameSet classes(KitClasses().begin(), KitClasses().end());
    if (Holds(classes, text))
        return Quoted(text) + " is a class of the kit";
    if (std::binary_search(std::begin(kKitConstants), std::end(kKitConstants), text))
        return Quoted(text) + " is a constant of the kit, which the generated code may use";
    static const NameSet members(ViewMembers().begin(), ViewMembers().end());
    if (Holds(members, text))
        return Quoted(text) + " is a member the view class inherits from BView";
    return std::string();
}

std::string TValueRules::ClassNameProblem(const std::string& text) {
    std::string problem = MemberNameProblem(text);
    if (!problem.empty())
        return problem;
    // These names matter for a class because it is declared at file scope beside them; a member
    // has the scope of its class, so MemberNameProblem does not look here.
    if (std::binary_search(std::begin(kHeaderNames), std::end(kHeaderNames), text))
        return Quoted(text) + " is declared by the headers the generated code includes (a "
                              "function, variable, type or namespace of the kit or the C and "
                              "C++ libraries)";
    return std::string();
}

std::string TValueRules::HeaderGuardOf(const std::string& className) {
    std::string guard;
    // "MainView" gives "MAINVIEW_H". The cast to unsigned char is needed because toupper is
    // undefined for negative values other than EOF.
    for (char c : className)
        guard += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return guard + "_H";
}

std::string TValueRules::Int32Problem(const std::string& text, int32* value) {
    // The index of the first digit: 1 after a sign, otherwise 0.
    size_t digits = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // The first test catches an empty text and a lone sign, which all_of would accept because no
    // characters are left to fail.
    if (digits == text.size() || !std::all_of(text.begin() + digits, text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return Quoted(text) + " is not a whole number";
    // "0" and "-0" pass because nothing follows the zero; "007" and "-05" are refused.
    if (text.size() > digits + 1 && text[digits] == '0')
        return Quoted(text) + " starts with 0, which C++ reads as an octal number";
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // refuse a good number.
    errno = 0;
    long long number = std::strtoll(text.c_str(), NULL, 10);
    // ERANGE covers what overflows even long long; the comparisons catch the rest, such as
    // 2147483648.
    if (errno == ERANGE || number < INT32_MIN || number > INT32_MAX)
        return Quoted(text) + " does not fit a 32-bit integer (-2147483648 to 2147483647)";
    if (value != NULL)
        *value = static_cast<int32>(number);
    return std::string();
}

std::string TValueRules::EdgeProblem(const std::string& text, double* value) {
    const char* start = text.c_str();
    char* end = NULL;
    // `end` stops at the first character strtod cannot use, so comparing it with the end of the
    // text finds leftovers: "1.5x" stops after three of its four characters.
    double number = std::strtod(start, &end);
    // strtod also takes blanks, "inf", "nan" and hexadecimal; C++ takes none of them as written.
    bool plain = !text.empty() && end == start + text.size() &&
                 text.find_first_not_of("+-0123456789.eE") == std::string::npos;
    if (!plain)
        return Quoted(text) + " is not a number";
    // A digit is certain to exist by now, since strtod has read a number, so the index is valid.
    const size_t digits = text.find_first_not_of("+-");
    // A leading zero means octal only in a whole number: "010" is refused, while "0", "010.5" and
    // "01e2" go on to the range check.
    if (text.find_first_of(".eE") == std::string::npos && text.size() > digits + 1 &&
        text[digits] == '0')
        return Quoted(text) + " starts with 0, which C++ reads as an octal number";
    // An exponent too large for a double, as in "1e400", arrives here as infinity and is refused.
    std::string problem = EdgeValueProblem(number);
    if (problem.empty() && value != NULL)
        *value = number;
    return problem;
}

std::string TValueRules::EdgeValueProblem(double value) {
    // isfinite is needed for NaN, for which the comparison with the limit is false. The limit
    // itself is accepted, and the message spells it out, so both must change together.
    if (!std::isfinite(value) || std::fabs(value) > kEdgeLimit)
        return "an edge must be a finite number from -1000000 to 1000000";
    return std::string();
}

const std::vector<std::string>& TValueRules::Keywords() {
    // The last four, from "final" on, are special to C++ only in certain places, yet
    // IdentifierProblem refuses them everywhere. The order of the list does not matter, as the
    // lookup hashes it.
    static const std::vector<std::string> keywords = {"alignas", "alignof", "and", "and_eq", "asm",
        "auto", "bitand", "bitor", "bool", "break", "case", "catch", "char", "char8_t", "char16_t",
        "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr", "constinit",
        "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default",
        "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
        "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable",
        "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq",
        "private", "protected", "public", "register", "reinterpret_cast", "requires", "return",
        "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "switch",
        "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
        "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor",
        "xor_eq", "final", "override", "import", "module"};
    return keywords;
}

const std::vector<std::string>& TValueRules::KitClasses() {
    // The array is copied into strings once. MemberNameProblem takes begin and end from two calls,
    // so this must keep returning the one static vector by reference, as must ViewMembers.
    static const std::vector<std::string> classes(std::begin(kKitClasses), std::end(kKitClasses));
    return classes;
}

const std::vector<std::string>& TValueRules::ViewMembers() {
    static const std::vector<std::string> members(
        std::begin(kViewMembers), std::end(kViewMembers));
    return members;
}
