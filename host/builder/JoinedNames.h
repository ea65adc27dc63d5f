#ifndef KORVALINT_JOINED_NAMES_H
#define KORVALINT_JOINED_NAMES_H

// Names joined by " | ", as flags and resizing modes are written, and back.
#include <string>
#include <vector>

class JoinedNames {
public:
    // The names between the bars, blanks around them dropped; none in an empty text.
    static std::vector<std::string> split(const std::string& text);
    static std::string joined(const std::vector<std::string>& names);
};

#endif
