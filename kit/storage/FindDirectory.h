#ifndef KORVALINT_FIND_DIRECTORY_H
#define KORVALINT_FIND_DIRECTORY_H

// Well-known directories; both settings directories resolve to $XDG_CONFIG_HOME when it is set
// and absolute, else to $HOME/.config.
#include <SupportDefs.h>

class BPath;
class BVolume;

typedef enum {
    B_COMMON_SETTINGS_DIRECTORY = 1008,
    B_USER_SETTINGS_DIRECTORY = 3006,
} directory_which;

// Sets `path` to the directory, normalised. With `createIt` a missing directory is made, parents
// included, for the owner alone (0700); without it a missing directory still gives its path and
// B_OK, so a reader finds no file there and a writer's open fails. B_BAD_VALUE for an unknown
// `which` or no `path`, B_ENTRY_NOT_FOUND without a usable $HOME; on failure `path` is unset.
// `volume` is ignored: there is one file system.
status_t find_directory(
    directory_which which, BPath* path, bool createIt = false, BVolume* volume = nullptr);

#endif
