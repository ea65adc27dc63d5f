#ifndef KORVALINT_GENERATION_ERROR_H
#define KORVALINT_GENERATION_ERROR_H

// A step of generation failed on good input: nothing is moved into place; exit status 1.
#include <stdexcept>
#include <string>

class GenerationError : public std::runtime_error {
public:
    explicit GenerationError(const std::string& message) : std::runtime_error(message) {}
};

#endif
