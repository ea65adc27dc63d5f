/*
 * Puts the design's two name rules first and passes an edit that breaks neither on to
 * ComponentRules, whose non-empty text becomes the refusal.
 */
#include "PropertyRules.h"

#include "ComponentRules.h"
#include "HostText.h"

#include <Component.h>

#include <algorithm>

std::optional<std::string> PropertyRules::refusal(const TComponent& component,
    const std::string& name, const std::string& value, const std::vector<std::string>& otherNames) {
    if (name == "Name" && !isIdentifier(value))
        return "a name is a C++ identifier ([A-Za-z_][A-Za-z0-9_]*)";
    // The match is exact, so Button1 and button1 can stand side by side.
    if (name == "Name" &&
        std::find(otherNames.begin(), otherNames.end(), value) != otherNames.end())
        return "names are unique in a design, and another component is named " + value;
    std::string problem = ComponentRules::problem(component, name, value);
    if (!problem.empty())
        return problem;
    return std::nullopt;
}
