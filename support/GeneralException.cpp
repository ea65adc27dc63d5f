/*
 * Stores a null message or place as empty text and throws a copy on request.
 */
#include <GeneralException.h>

GeneralException::GeneralException(const char* message, const char* place, bool raise)
    : fMessage(message ? message : ""), fPlace(place ? place : "") {
    if (raise)
        throw *this;
}

const char* GeneralException::what() const noexcept {
    return fMessage.c_str();
}
