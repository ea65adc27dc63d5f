/*
 * Looks up the property's type and passes the typed value through that type's parser to get the
 * stored spelling; a value without a table entry, or one that does not parse, comes back as typed.
 */
#include "StoredValue.h"

#include <Component.h>
#include <Global.h>
#include <PropertyTable.h>
#include <ValueRules.h>

#include <cstdlib>

std::string StoredValue::of(
    const TComponent& component, const std::string& name, const std::string& typed) {
    const TPropertyTable* table = component.PropertyTable();
    const TPropertyEntry* entry = table != nullptr ? table->Find(name) : nullptr;
    if (entry == nullptr)
        return typed;
    if (entry->fType == TPropertyType::kEdge) {
        double edge = 0;
        if (!TValueRules::EdgeProblem(typed, &edge).empty())
            return typed;
        char* text = FloatToStr(edge);
        // Copied before the free, since the returned string must not point into the released
        // buffer.
        const std::string stored = text;
        free(text);
        return stored;
    }
    int32 number = 0;
    if (entry->fType == TPropertyType::kInt32 && TValueRules::Int32Problem(typed, &number).empty())
        return std::to_string(number);
    return typed;
}
