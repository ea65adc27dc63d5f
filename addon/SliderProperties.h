#ifndef KORVALINT_SLIDER_PROPERTIES_H
#define KORVALINT_SLIDER_PROPERTIES_H

// The slider's properties in one table: each name with its default and the rule its values
// follow, so that a property and its rule are added in one place.
#include <string>
#include <vector>

class TPropertyList;

class TSliderProperties {
public:
    // Why `value` is refused, the other values read from `properties`; empty when accepted.
    typedef std::string (*TCheck)(const std::string& value, TPropertyList& properties);

    struct TEntry {
        const char* fName;
        // NULL: taken from Instance's arguments or from the slider's frame.
        const char* fDefault;
        TCheck fCheck;
        // What the rule accepts, as the design format's documentation lists it.
        const char* fRule;
    };

    // In the order the slider adds them.
    static const std::vector<TEntry>& Entries();
    // The entry of `name`, or NULL for a name the slider does not have.
    static const TEntry* Find(const std::string& name);
};

#endif
