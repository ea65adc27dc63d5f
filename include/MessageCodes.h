#ifndef KORVALINT_MESSAGE_CODES_H
#define KORVALINT_MESSAGE_CODES_H

// Message codes shared between the builder (the host) and its component add-ons.
#include <SupportDefs.h>

enum : uint32 {
    MSG_PROPERTY_LIST = 301,         // all properties, to a host handler
    MSG_PROPERTY = 302,              // one property, to a host handler
    MSG_PROPERTY_UPDATE = 303,       // edits, from the host to a component
    MSG_PROPERTY_EDIT = 304,         // edit request to the property editor
    MSG_PROPERTY_EDITED = 305,       // edited value, to the host's handler
    PROPERTY_EDITOR_VALIDATE = 400,  // property editor's Validate button
    PROPERTY_EDITOR_CANCEL = 401,    // property editor's Cancel button
    DRAG_COMPONENT = 514,            // drag message of a component
};

#endif
