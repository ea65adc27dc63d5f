#ifndef KORVALINT_DESIGN_WRITER_H
#define KORVALINT_DESIGN_WRITER_H

// Writes a design as the document that DesignReader reads, in the layout of the documented
// examples: one line for the container, one a field for each component, its properties on one
// line, the components it holds in its "children", indented one step further. Writing what
// reading such a text gives yields the same text.
#include "Design.h"

#include <string>
#include <vector>

class DesignWriter {
public:
    static std::string text(const Design& design);

private:
    using Holdings = std::vector<std::vector<std::size_t>>;

    // The components at `indices` as the rest of an array, its closing bracket `indent` in;
    // `held` is the design's holdings().
    static std::string componentsText(const Design& design, const Holdings& held,
        const std::vector<std::size_t>& indices, const std::string& indent);
    static std::string componentText(
        const Design& design, const Holdings& held, std::size_t index, const std::string& indent);
};

#endif
