// An add-on whose component accepts every value it is given: the host must still hold its
// "Message" and its other message-typed property ("Signal") to the message rule.
#include <KorvalintAddOn.h>
#include <ViewComponent.h>

namespace {

const TPropertyTable& LaxTable() {
    static const TPropertyTable table = TPropertyTable::View(
        {TPropertyEntry::Text("Message", ""), TPropertyEntry::Message("Signal")});
    return table;
}

class TLaxComponent : public TViewComponent<BView> {
public:
    TLaxComponent(const char* name, const char* className, BRect frame, TComponent* parent)
        : TViewComponent(LaxTable(), name, className, frame, parent, B_FOLLOW_NONE,
              B_WILL_DRAW) {}

    std::string CheckProperty(const char*, const char*) const override { return std::string(); }
};

}  // namespace

const int32 AddOnApiVersion = KORVALINT_ADDON_API_VERSION;

TComponent* Instance(const char* name, const char* className, BRect frame, TComponent* parent) {
    return new TLaxComponent(name, className, frame, parent);
}

void Properties(char** name, char** label, char** version, char** category, char** kind,
    char** defaultName, char** notice, char** credit) {
    *name = NewAddOnText("Lax");
    *label = NewAddOnText("Lax");
    *version = NewAddOnText("0.0.0.1");
    *category = NewAddOnText("VIEW");
    *kind = NewAddOnText("TLaxComponent");
    *defaultName = NewAddOnText("ALaxComponent");
    *notice = NewAddOnText("test");
    *credit = NewAddOnText("test");
}
