#ifndef KORVALINT_PROPERTY_LIST_H
#define KORVALINT_PROPERTY_LIST_H

// All properties of one component, by name, and the message that hands them to the host.
#include <map>
#include <string>

class BHandler;
class TProperty;

class TPropertyList {
public:
    TPropertyList() = default;
    TPropertyList(const TPropertyList&) = delete;
    TPropertyList& operator=(const TPropertyList&) = delete;
    // Deletes every property the map holds, in key order.
    virtual ~TPropertyList();

    // Stores a new property under `name`. One already there drops out of the list undeleted:
    // whoever replaces a property releases the old one.
    void AddProperty(const std::string& name, const std::string& value);
    // The value under `name`; empty for a name the list does not hold.
    std::string GetPropertyValue(const std::string& name);
    // Changes the value under `name` without refreshing the item text; an unknown name is
    // ignored, so a component's property set stays its own.
    void SetPropertyValue(const std::string& name, const std::string& value);
    // Queues MSG_PROPERTY_LIST to `target`: every property as a string field in key order,
    // then "ComposantHandler" holding `componentHandler`.
    void SendPropertyMessage(BHandler* target, BHandler* componentHandler);

    // Ordered byte-wise by name; owns the properties (deleted by the destructor).
    std::map<std::string, TProperty*> fProperties;
};

#endif
