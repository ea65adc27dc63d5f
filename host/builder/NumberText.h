#ifndef KORVALINT_NUMBER_TEXT_H
#define KORVALINT_NUMBER_TEXT_H

// Numbers as a person reads and types them beside the texts the components keep them as.
#include <string>

class NumberText {
public:
    // A decimal number without the zeros ending its decimals, and without the point when none
    // is left ("110.000000" reads 110, "0.500000" 0.5); any other text as it is.
    static std::string trimmed(const std::string& value);
    // Whether both texts are numbers, each read to its end, and the same number ("110" and
    // "110.000000").
    static bool same(const std::string& a, const std::string& b);
};

#endif
