// The add-on's entry points, which the host looks up by name.
#include "ButtonComponent.h"

#include <KitAddOn.h>

KORVALINT_KIT_ADD_ON(TButtonComponent, "BButton", "Button", "AButton")
