#ifndef _FIND_DIRECTORY_H
#define _FIND_DIRECTORY_H

// Well-known directories; both settings directories resolve to $XDG_CONFIG_HOME, else $HOME/.config.
#include <SupportDefs.h>

class BPath;
class BVolume;

typedef enum {
    B_COMMON_SETTINGS_DIRECTORY = 1008,
    B_USER_SETTINGS_DIRECTORY = 3006,
} directory_which;

// Sets `path` to the directory; with `createIt` the directory is made when missing.
status_t find_directory(directory_which which, BPath* path, bool createIt = false,
    BVolume* volume = NULL);

#endif
