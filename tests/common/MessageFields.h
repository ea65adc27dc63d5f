#ifndef KORVALINT_MESSAGE_FIELDS_H
#define KORVALINT_MESSAGE_FIELDS_H

// The names of a message's fields, for tests that check what a message carries and in which
// order.
#include <Message.h>

#include <string>
#include <vector>

// The names of every field, in the order added.
inline std::vector<std::string> FieldNames(const BMessage& message) {
    std::vector<std::string> names;
    char* name = nullptr;
    type_code type = 0;
    for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type) == B_OK; i++)
        names.push_back(name);
    return names;
}

#endif
