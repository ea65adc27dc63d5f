/*
 * Packs a property table into a message and unpacks it again: a nested message per entry, with its
 * name, its editor as a number and its choices, and beside them the component's pointer. Both
 * directions share the keys above, so a change to what message() writes needs the same change in
 * read() or component().
 */
#include "PropertyRowTypes.h"

#include "BuilderMessages.h"

#include <Message.h>
#include <PropertyTable.h>

namespace {

const char* const kRow = "row";
const char* const kName = "name";
const char* const kEditor = "editor";
const char* const kChoice = "choice";
const char* const kComponent = "ComposantHandler";

}  // namespace

BMessage PropertyRowTypes::message(const TPropertyTable& table, BHandler* component) {
    BMessage types(builder::kPropertyTypes);
    for (const TPropertyEntry& entry : table.Entries()) {
        BMessage row;
        row.AddString(kName, entry.fName.c_str());
        row.AddInt32(kEditor, static_cast<int32>(entry.Editor()));
        // Adding repeatedly under one key builds an array, which keeps the names in the table's
        // order.
        for (const TValueRules::TNamedValue& named : entry.fNames)
            row.AddString(kChoice, named.fName);
        types.AddMessage(kRow, &row);
    }
    types.AddPointer(kComponent, component);
    return types;
}

std::vector<PropertyRowTypes::Row> PropertyRowTypes::read(const BMessage& message) {
    std::vector<Row> rows;
    if (message.what != builder::kPropertyTypes)
        return rows;
    BMessage found;
    for (int32 i = 0; message.FindMessage(kRow, i, &found) == B_OK; i++) {
        Row row;
        const char* text = nullptr;
        int32 editor = 0;
        // A row without its name or editor is skipped, and the ones after it are still read.
        if (found.FindString(kName, &text) != B_OK || found.FindInt32(kEditor, &editor) != B_OK)
            continue;
        row.name = text;
        row.editor = static_cast<TPropertyEditor>(editor);
        // The name is already copied into the row, so text can be reused; the first index past the
        // last choice ends the loop.
        for (int32 c = 0; found.FindString(kChoice, c, &text) == B_OK; c++)
            row.choices.push_back(text);
        rows.push_back(std::move(row));
    }
    return rows;
}

BHandler* PropertyRowTypes::component(const BMessage& message) {
    void* component = nullptr;
    // Just the address travels in the message, so it has a meaning only inside the process that
    // sent it.
    return message.FindPointer(kComponent, &component) == B_OK
               ? static_cast<BHandler*>(component)
               : nullptr;
}
