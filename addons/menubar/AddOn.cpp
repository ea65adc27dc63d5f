// The add-on's entry points, which the host looks up by name.
#include "MenuBarComponent.h"

#include <KitAddOn.h>

KORVALINT_KIT_ADD_ON(TMenuBarComponent, "BMenuBar", "Menu Bar", "AMenuBar")
