#include <Beep.h>

#include <unistd.h>

status_t beep() {
    // With no sound server to ask, the bell of the terminal the program runs in is the beep a
    // person hears; without a terminal nobody would.
    if (!isatty(STDERR_FILENO))
        return B_OK;
    return write(STDERR_FILENO, "\a", 1) == 1 ? B_OK : B_ERROR;
}
