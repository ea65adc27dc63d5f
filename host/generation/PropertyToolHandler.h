#ifndef KORVALINT_PROPERTY_TOOL_HANDLER_H
#define KORVALINT_PROPERTY_TOOL_HANDLER_H

// The tool window's handler: keeps the last property list a component sent it.
#include <Handler.h>

#include <string>
#include <utility>
#include <vector>

class TPropertyToolHandler : public BHandler {
public:
    using Properties = std::vector<std::pair<std::string, std::string>>;

    TPropertyToolHandler();

    // The message's string fields, in field order.
    static Properties StringFields(BMessage* message);

    // MSG_PROPERTY_LIST: keeps its string fields, in field order.
    void MessageReceived(BMessage* message) override;

    // Call with the tool window locked.
    const Properties& LastProperties() const { return fLastProperties; }

private:
    // Guarded by the tool window's lock: written in its thread, read by the session.
    Properties fLastProperties;
};

#endif
