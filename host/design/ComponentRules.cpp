#include "ComponentRules.h"

#include <Component.h>
#include <PropertyTable.h>
#include <ValueRules.h>

std::string ComponentRules::problem(
    const TComponent& component, const std::string& name, const std::string& value) {
    std::string own = component.CheckProperty(name.c_str(), value.c_str());
    if (!own.empty() || !isMessage(component, name))
        return own;
    return TValueRules::MessageProblem(value);
}

bool ComponentRules::isMessage(const TComponent& component, const std::string& name) {
    if (name == "Message")
        return true;
    const TPropertyTable* table = component.PropertyTable();
    const TPropertyEntry* entry = table != nullptr ? table->Find(name) : nullptr;
    return entry != nullptr && entry->fType == TPropertyType::kMessage;
}
