#include "ComponentItem.h"

namespace {

// "TSliderComponent" reads Slider: the kind without the builder's T and its Component.
std::string kindShown(std::string kind) {
    const std::string suffix = "Component";
    if (kind.size() > suffix.size() + 1 &&
        kind.compare(kind.size() - suffix.size(), suffix.size(), suffix) == 0)
        kind.erase(kind.size() - suffix.size());
    if (kind.size() > 1 && kind[0] == 'T')
        kind.erase(0, 1);
    return kind;
}

}  // namespace

TComponentItem::TComponentItem(
    int32 id, const std::string& name, const std::string& kind, uint32 level, bool expanded)
    : BStringItem((name + "  " + kindShown(kind)).c_str(), level, expanded), fId(id), fName(name) {}
