// The add-on's entry points, which the host looks up by name.
#include "RadioButtonComponent.h"

#include <KitAddOn.h>

KORVALINT_KIT_ADD_ON(TRadioButtonComponent, "BRadioButton", "Radio Button", "ARadioButton")
