// The add-on's entry points, which the host looks up by name.
#include "ListViewComponent.h"

#include <KitAddOn.h>

KORVALINT_KIT_ADD_ON(TListViewComponent, "BListView", "List View", "AListView")
