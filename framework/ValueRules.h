#ifndef KORVALINT_VALUE_RULES_H
#define KORVALINT_VALUE_RULES_H

// What property and design values may hold, shared by the components' own parsers and checks
// and by the host: identifiers that the generated code can use, 32-bit integers, frame edges,
// and the kit's names joined by "|". Each check answers why a text is refused; an empty answer
// accepts it.
#include <SupportDefs.h>

#include <string>
#include <vector>

class TValueRules {
public:
    struct TNamedValue {
        const char* fName;
        uint32 fValue;
    };

    // Frame edges stay within this distance of the origin.
    static constexpr double kEdgeLimit = 1000000;

    // The resizing-mode and view-flag names the live components read, with their numbers.
    static const std::vector<TNamedValue>& ResizingModes();
    static const std::vector<TNamedValue>& ViewFlags();
    // Every resizing mode and view flag the kit defines: the generated code may name any; the
    // live design view reads only those above, and takes the others as 0.
    static const std::vector<TNamedValue>& KitResizingModes();
    static const std::vector<TNamedValue>& KitViewFlags();
    // B_CONTROL_OFF and B_CONTROL_ON, a control's values.
    static const std::vector<TNamedValue>& ControlValues();
    // The OR of the values of the names joined by "|" in `text`; names match whole and unknown
    // names add nothing.
    static uint32 ValueOfNames(const std::string& text, const std::vector<TNamedValue>& table);
    // Refuses a text that is not one or more names of `table` joined by "|".
    static std::string NamesProblem(const std::string& text, const std::vector<TNamedValue>& table);

    // Refuses what is no C++ identifier, a keyword, a name reserved to the implementation or a
    // macro of the headers a generated project includes.
    static std::string IdentifierProblem(const std::string& text);
    // Also refuses the kit's class names and constants (any B_ name of its headers, which the
    // generated code may use) and the members a view class inherits, for the name of a member
    // or class of the generated view class.
    static std::string MemberNameProblem(const std::string& text);
    // Also refuses what the generated code's headers declare at file scope (a function,
    // variable, type or namespace of the kit or of the C and C++ libraries: exit, int32, std),
    // for the name of a class of the generated project.
    static std::string ClassNameProblem(const std::string& text);
    // The macro that guards the header of the class `className`.
    static std::string HeaderGuardOf(const std::string& className);
    // Refuses what is not a decimal 32-bit signed integer; `value` receives it when accepted.
    static std::string Int32Problem(const std::string& text, int32* value = NULL);
    // Refuses what is not a finite number within kEdgeLimit; `value` receives it when accepted.
    static std::string EdgeProblem(const std::string& text, double* value = NULL);
    static std::string EdgeValueProblem(double value);
    // Refuses a message constant the generated code could not define: empty (no message) is
    // accepted; otherwise an identifier of at least four capitals, digits and _ (its last four
    // make the message's code) that names no constant of the kit.
    static std::string MessageProblem(const std::string& text);
    // Refuses a text that is not exactly one name of `table`.
    static std::string OneNameProblem(
        const std::string& text, const std::vector<TNamedValue>& table);
    // Refuses what is not "true" or "false".
    static std::string BoolProblem(const std::string& text);
    // Refuses what is not a colour as "red, green, blue" or "red, green, blue, alpha", each a
    // whole number from 0 to 255; `colour` receives the four when accepted (alpha 255 if left
    // out).
    static std::string ColourProblem(const std::string& text, uint8 colour[4] = NULL);

    // The text between double quotes, its quotes, backslashes and control characters escaped,
    // as the checks show a refused value.
    static std::string Quoted(const std::string& text);

    static const std::vector<std::string>& Keywords();
    static const std::vector<std::string>& KitClasses();
    // The member functions of BView and BHandler, which a generated view class inherits.
    static const std::vector<std::string>& ViewMembers();
};

#endif
