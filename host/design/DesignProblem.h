#ifndef KORVALINT_DESIGN_PROBLEM_H
#define KORVALINT_DESIGN_PROBLEM_H

// One thing wrong with a design document, at the field it concerns.
#include "DesignReader.h"

#include <string>

struct DesignProblem {
    DesignReader::Pointer at;
    TextPosition where;  // of `at` in the document's text
    std::string why;
    bool warning = false;  // printed, but the design is still accepted
};

#endif
