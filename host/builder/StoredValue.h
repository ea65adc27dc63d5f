#ifndef KORVALINT_STORED_VALUE_H
#define KORVALINT_STORED_VALUE_H

// A value typed in the builder as the component keeps it: a frame edge as its frame tracking
// writes one ("110" becomes "110.000000"), a 32-bit integer in plain decimals ("+5" becomes
// "5"), anything else as typed. The person's own text stays in the field that took it.
#include <string>

class TComponent;

class StoredValue {
public:
    // `typed` must be a value the property accepts.
    static std::string of(
        const TComponent& component, const std::string& name, const std::string& typed);
};

#endif
