#ifndef KORVALINT_PROPERTY_RULES_H
#define KORVALINT_PROPERTY_RULES_H

// The rules a property edit in the builder is held to before the component sees it: what the
// design document needs of a component's name, then the component's own and the host's message
// rule (ComponentRules).
#include <optional>
#include <string>
#include <vector>

class TComponent;

class PropertyRules {
public:
    // The rule the value breaks, as the alert names it; none when the edit may go to the
    // component. `otherNames`: the names of the design's other components.
    static std::optional<std::string> refusal(const TComponent& component, const std::string& name,
        const std::string& value, const std::vector<std::string>& otherNames);
};

#endif
