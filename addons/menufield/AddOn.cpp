// The add-on's entry points, which the host looks up by name.
#include "MenuFieldComponent.h"

#include <KitAddOn.h>

KORVALINT_KIT_ADD_ON(TMenuFieldComponent, "BMenuField", "Menu Field", "AMenuField")
