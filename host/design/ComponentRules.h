#ifndef KORVALINT_COMPONENT_RULES_H
#define KORVALINT_COMPONENT_RULES_H

// The rules the host holds every component's property values to, whatever its add-on says:
// the component's own (CheckProperty), then the message rule for "Message" and for every
// message constant a property its table types as a message (or as menus) names, since the
// host's skeleton defines each as a constant.
#include <string>
#include <vector>

class TComponent;

class ComponentRules {
public:
    // Why `value` is refused for the property `name`; empty when accepted. The component's
    // other properties are read as its list holds them.
    static std::string problem(
        const TComponent& component, const std::string& name, const std::string& value);
    // The message constants of the generated code that the property's value names.
    static std::vector<std::string> messages(
        const TComponent& component, const std::string& name, const std::string& value);
    // Whether any of the component's properties, as its list holds them, names one.
    static bool sendsMessages(TComponent& component);
};

#endif
