/*
 * Hands out the compiled-in design text, which main parses with DesignReader::fromText.
 */
#include "DemoDesign.h"

#include "DemoDesignText.h"

const char* DemoDesign::text() {
    return kDemoDesignText;
}
