#ifndef KORVALINT_PROPERTY_ROW_TYPES_H
#define KORVALINT_PROPERTY_ROW_TYPES_H

// What the Properties window needs of a component's property table to edit its rows in place:
// the rows in the table's order, each with its editor and, for names to choose from, the names.
// The design window's thread reads the table and sends this as a message, so the Properties
// window never reaches into a component that another thread owns.
#include <PropertyEntry.h>

#include <string>
#include <vector>

class BHandler;
class BMessage;
class TPropertyTable;

class PropertyRowTypes {
public:
    struct Row {
        std::string name;
        TPropertyEditor editor = TPropertyEditor::kTextField;
        std::vector<std::string> choices;  // an enumeration's or the flags' names, in order
    };

    // kPropertyTypes for `component`, its rows as `table` declares them.
    static BMessage message(const TPropertyTable& table, BHandler* component);
    // The rows a kPropertyTypes holds; empty for any other message.
    static std::vector<Row> read(const BMessage& message);
    // The component a kPropertyTypes is for; NULL when it names none.
    static BHandler* component(const BMessage& message);
};

#endif
