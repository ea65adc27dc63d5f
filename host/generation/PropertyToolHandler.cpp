/*
 * Stores the string fields of the latest MSG_PROPERTY_LIST as name and value pairs; other messages
 * go on to BHandler.
 */
#include "PropertyToolHandler.h"

#include <Message.h>
#include <MessageCodes.h>

TPropertyToolHandler::TPropertyToolHandler() : BHandler("PropertyTool") {}

void TPropertyToolHandler::MessageReceived(BMessage* message) {
    if (message->what != MSG_PROPERTY_LIST) {
        BHandler::MessageReceived(message);
        return;
    }
    // Replaced as a whole, so nothing of an earlier component's list stays behind.
    fLastProperties = StringFields(message);
}

TPropertyToolHandler::Properties TPropertyToolHandler::StringFields(BMessage* message) {
    Properties fields;
    char* name = nullptr;
    type_code type = 0;
    // GetInfo fails once i passes the last string field, which ends the loop.
    for (int32 i = 0; message->GetInfo(B_STRING_TYPE, i, &name, &type) == B_OK; i++) {
        const char* value = nullptr;
        if (message->FindString(name, &value) == B_OK)
            fields.emplace_back(name, value);
    }
    return fields;
}
