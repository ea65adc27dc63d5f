#ifndef KORVALINT_DESIGN_WRITER_H
#define KORVALINT_DESIGN_WRITER_H

// Writes a design as the document that DesignReader reads, in the layout of the documented
// examples: one line for the container, one a field for each component, its properties on one
// line. Writing what reading such a text gives yields the same text.
#include "Design.h"

#include <string>

class DesignWriter {
public:
    static std::string text(const Design& design);

private:
    static std::string componentText(const ComponentDesign& component);
};

#endif
