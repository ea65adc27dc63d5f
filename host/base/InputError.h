#ifndef KORVALINT_INPUT_ERROR_H
#define KORVALINT_INPUT_ERROR_H

// Bad usage or bad input: the command stops before writing anything and exits with status 2.
#include <stdexcept>
#include <string>

class InputError : public std::runtime_error {
public:
    explicit InputError(const std::string& message) : std::runtime_error(message) {}
};

#endif
