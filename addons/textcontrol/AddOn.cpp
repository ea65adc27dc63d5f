// The add-on's entry points, which the host looks up by name.
#include "TextControlComponent.h"

#include <KitAddOn.h>

KORVALINT_KIT_ADD_ON(TTextControlComponent, "BTextControl", "Text Control", "ATextControl")
