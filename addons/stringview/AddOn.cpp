// The add-on's entry points, which the host looks up by name.
#include "StringViewComponent.h"

#include <KitAddOn.h>

KORVALINT_KIT_ADD_ON(TStringViewComponent, "BStringView", "String View", "AStringView")
