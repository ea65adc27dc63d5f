#ifndef KORVALINT_GENERAL_EXCEPTION_H
#define KORVALINT_GENERAL_EXCEPTION_H

// The system's exception: what went wrong and the operation ("Class::Method") where it arose.
#include <exception>
#include <string>

class GeneralException : public std::exception {
public:
    std::string fMessage;
    std::string fPlace;

    // With `raise` true the constructor ends by throwing the object it built.
    GeneralException(const char* message, const char* place, bool raise);
    ~GeneralException() override = default;

    // The message; handlers read fMessage and fPlace.
    const char* what() const noexcept override;
};

#endif
