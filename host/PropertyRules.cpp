/*
 * Decides whether a property may take a value: no result accepts it, a text says why not. Only
 * "Name" is restricted here. The caller must leave the component's own name out of otherNames, or
 * keeping it would be refused.
 */
#include "PropertyRules.h"

#include "HostText.h"

#include <algorithm>

std::optional<std::string> PropertyRules::refusal(
    const std::string& name, const std::string& value, const std::vector<std::string>& otherNames) {
    if (name != "Name")
        return std::nullopt;
    if (!isIdentifier(value))
        return "a name is a C++ identifier ([A-Za-z_][A-Za-z0-9_]*)";
    if (std::find(otherNames.begin(), otherNames.end(), value) != otherNames.end())
        return "names are unique in a design, and another component is named " + value;
    return std::nullopt;
}
