// The add-on's entry points, which the host looks up by name.
#include "BoxComponent.h"

#include <KitAddOn.h>

KORVALINT_KIT_ADD_ON(TBoxComponent, "BBox", "Box", "ABox")
