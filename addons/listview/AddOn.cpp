// The add-on's entry points, which the host looks up by name.
#include "ListViewComponent.h"

#include <KitAddOn.h>

const int32 AddOnApiVersion = KORVALINT_ADDON_API_VERSION;
const char AddOnDefaultClassName[] = "BListView";

TComponent* Instance(const char* name, const char* className, BRect frame, TComponent* parent) {
    return new TListViewComponent(name, className, frame, parent);
}

void Properties(char** menuName, char** label, char** version, char** category, char** kind,
    char** instanceName, char** notice, char** credit) {
    DescribeKitAddOn(menuName, label, version, category, kind, instanceName, notice, credit,
        "List View", "TListViewComponent", "AListView");
}
