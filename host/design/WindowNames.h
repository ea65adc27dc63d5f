#ifndef KORVALINT_WINDOW_NAMES_H
#define KORVALINT_WINDOW_NAMES_H

// The kit's names a design's "window" entry may give: its looks (window_type) and its flags.
#include <ValueRules.h>

#include <vector>

class WindowNames {
public:
    static const std::vector<TValueRules::TNamedValue>& looks();
    static const std::vector<TValueRules::TNamedValue>& flags();
};

#endif
