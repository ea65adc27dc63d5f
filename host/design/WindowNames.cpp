/*
 * Pairs the names of the kit's window looks and window flags with the constants they stand for, as
 * two tables of named values. Each table is a local static, built on the first call and shared by
 * reference afterwards, so a caller may hold on to the reference.
 */
#include "WindowNames.h"

#include <InterfaceDefs.h>

const std::vector<TValueRules::TNamedValue>& WindowNames::looks() {
    static const std::vector<TValueRules::TNamedValue> looks = {
        {"B_TITLED_WINDOW", B_TITLED_WINDOW}, {"B_DOCUMENT_WINDOW", B_DOCUMENT_WINDOW},
        {"B_MODAL_WINDOW", B_MODAL_WINDOW}, {"B_FLOATING_WINDOW", B_FLOATING_WINDOW},
        {"B_BORDERED_WINDOW", B_BORDERED_WINDOW}};
    return looks;
}

const std::vector<TValueRules::TNamedValue>& WindowNames::flags() {
    static const std::vector<TValueRules::TNamedValue> flags = {
        {"B_NOT_MOVABLE", B_NOT_MOVABLE}, {"B_NOT_RESIZABLE", B_NOT_RESIZABLE},
        {"B_NOT_H_RESIZABLE", B_NOT_H_RESIZABLE}, {"B_NOT_V_RESIZABLE", B_NOT_V_RESIZABLE},
        {"B_NOT_CLOSABLE", B_NOT_CLOSABLE}, {"B_NOT_ZOOMABLE", B_NOT_ZOOMABLE},
        {"B_NOT_MINIMIZABLE", B_NOT_MINIMIZABLE},
        {"B_ASYNCHRONOUS_CONTROLS", B_ASYNCHRONOUS_CONTROLS},
        {"B_QUIT_ON_WINDOW_CLOSE", B_QUIT_ON_WINDOW_CLOSE}};
    return flags;
}
