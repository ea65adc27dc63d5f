#ifndef KORVALINT_DESIGN_CLIP_H
#define KORVALINT_DESIGN_CLIP_H

// Components on the clipboard (be_clipboard's text, and so a display's clipboard) as design
// text: a design document holding them, which `korvalint check` reads as it reads any other.
// Text pasted comes from anywhere, so it is read and checked as a document is.
#include "Design.h"

#include <string>
#include <vector>

class AddOnLoader;

class DesignClip {
public:
    struct Pasted {
        std::vector<ComponentDesign> components;  // each parent before what it holds
        std::string refusal;                      // why there is nothing to paste; empty: none
    };

    // Puts on the clipboard a design of `source`'s container holding `components`, each
    // parent before what it holds.
    static void copy(const Design& source, std::vector<ComponentDesign> components);
    // The components on the clipboard, with a Name edit taken as the name.
    static Pasted paste(const AddOnLoader& addOns);
};

#endif
