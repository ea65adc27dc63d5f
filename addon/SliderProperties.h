#ifndef KORVALINT_SLIDER_PROPERTIES_H
#define KORVALINT_SLIDER_PROPERTIES_H

// The slider's properties in one table: each name with its default and its type, which gives
// the rule its values follow, so that a property and its rule are added in one place.
#include <PropertyTable.h>

class TSliderProperties {
public:
    // In the order the slider adds them.
    static const TPropertyTable& Table();
};

#endif
