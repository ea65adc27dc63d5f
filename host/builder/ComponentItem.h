#ifndef KORVALINT_COMPONENT_ITEM_H
#define KORVALINT_COMPONENT_ITEM_H

// A component in the components window's list: its name and kind ("Volume  Slider"), and the
// builder's id of it.
#include <StringItem.h>

#include <string>

class TComponentItem : public BStringItem {
public:
    TComponentItem(int32 id, const std::string& name, const std::string& kind, uint32 level,
        bool expanded);

    int32 Id() const { return fId; }
    const std::string& Name() const { return fName; }

private:
    int32 fId;
    std::string fName;
};

#endif
