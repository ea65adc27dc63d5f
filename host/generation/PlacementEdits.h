#ifndef KORVALINT_PLACEMENT_EDITS_H
#define KORVALINT_PLACEMENT_EDITS_H

// The edits a component is placed with: the design's, after its own Label when they set none.
// The live view is built showing another text (the slider its name), while the generated
// program shows the Label property; sent as an edit, the design window and the preview show
// what the program will.
#include <string>
#include <utility>
#include <vector>

class TComponent;

class PlacementEdits {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* kLabel = "Label";

    static Values of(TComponent& component, const Values& edits);
};

#endif
