/*
 * Judges one property value of a component in two steps, the component's own check and then the
 * message rule, and finds which message constants a value names. Both other methods get the
 * constants from messages(), so they agree on what counts as one.
 */
#include "ComponentRules.h"

#include <Component.h>
#include <Property.h>
#include <PropertyList.h>
#include <PropertyTable.h>
#include <ValueRules.h>

std::string ComponentRules::problem(
    const TComponent& component, const std::string& name, const std::string& value) {
    std::string own = component.CheckProperty(name.c_str(), value.c_str());
    if (!own.empty())
        return own;
    for (const std::string& message : messages(component, name, value)) {
        std::string problem = TValueRules::MessageProblem(message);
        if (!problem.empty())
            return problem;
    }
    return std::string();
}

std::vector<std::string> ComponentRules::messages(
    const TComponent& component, const std::string& name, const std::string& value) {
    // Decided before the table is looked at, so "Message" works for a component without one.
    if (name == "Message")
        return value.empty() ? std::vector<std::string>() : std::vector<std::string>{value};
    const TPropertyTable* table = component.PropertyTable();
    // Without a table or an entry, the property names no message.
    const TPropertyEntry* entry = table != nullptr ? table->Find(name) : nullptr;
    return entry != nullptr ? entry->Messages(value) : std::vector<std::string>();
}

bool ComponentRules::sendsMessages(TComponent& component) {
    for (const auto& [name, value] : component.fPropertyList->fProperties) {
        if (!messages(component, name, value->fValue).empty())
            return true;
    }
    return false;
}
