// The add-on's entry points, which the host looks up by name.
#include "CheckBoxComponent.h"

#include <KitAddOn.h>

KORVALINT_KIT_ADD_ON(TCheckBoxComponent, "BCheckBox", "Check Box", "ACheckBox")
