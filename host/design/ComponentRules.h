#ifndef KORVALINT_COMPONENT_RULES_H
#define KORVALINT_COMPONENT_RULES_H

// The rules the host holds every component's property values to, whatever its add-on says:
// the component's own (CheckProperty), then the message rule for "Message" and for every
// property its table types as a message, since the host's skeleton defines each as a constant.
#include <string>

class TComponent;

class ComponentRules {
public:
    // Why `value` is refused for the property `name`; empty when accepted. The component's
    // other properties are read as its list holds them.
    static std::string problem(
        const TComponent& component, const std::string& name, const std::string& value);
    // Whether the property names a message constant of the generated code.
    static bool isMessage(const TComponent& component, const std::string& name);
};

#endif
