#ifndef KORVALINT_DISPLAY_LIBRARY_H
#define KORVALINT_DISPLAY_LIBRARY_H

// Kit-private. The display's libraries (SDL2 and Xlib, and the dozens SDL2 needs) are loaded
// when a desktop first opens a display, not at start-up, so a program that stays headless does
// not pay for them. The display backend calls their functions as their headers declare them,
// through forwarders that look each up once (DisplayFunctions.cpp).
#include <string>

class DisplayLibrary {
public:
    // Loads both libraries once for the whole process; false, with the reason in *reason, when
    // one cannot be loaded.
    static bool Load(std::string* reason);
    // The address of the function `name` in one of them; a library that loads but lacks a
    // function it must have ends the program, as the dynamic loader would have at start-up.
    static void* Symbol(const char* name);
};

#endif
