#ifndef KORVALINT_FIND_DIRECTORY_H
#define KORVALINT_FIND_DIRECTORY_H

// Well-known directories, mapped onto the XDG base directories and the usual Linux folders;
// docs/kit.md says where each points.
#include <SupportDefs.h>

#include <sys/types.h>

class BPath;
class BVolume;

typedef enum {
    // Per volume.
    B_DESKTOP_DIRECTORY = 0,
    B_TRASH_DIRECTORY,

    // The system's own.
    B_SYSTEM_DIRECTORY = 1000,
    B_SYSTEM_ADDONS_DIRECTORY = 1002,
    B_SYSTEM_BOOT_DIRECTORY,
    B_SYSTEM_FONTS_DIRECTORY,
    B_SYSTEM_LIB_DIRECTORY,
    B_SYSTEM_SERVERS_DIRECTORY,
    B_SYSTEM_APPS_DIRECTORY,
    B_SYSTEM_BIN_DIRECTORY,
    B_SYSTEM_DOCUMENTATION_DIRECTORY = 1010,
    B_SYSTEM_PREFERENCES_DIRECTORY,
    B_SYSTEM_TRANSLATORS_DIRECTORY,
    B_SYSTEM_MEDIA_NODES_DIRECTORY,
    B_SYSTEM_SOUNDS_DIRECTORY,
    B_SYSTEM_DATA_DIRECTORY,
    B_SYSTEM_DEVELOP_DIRECTORY,
    B_SYSTEM_PACKAGES_DIRECTORY,
    B_SYSTEM_HEADERS_DIRECTORY,

    // Shared by every user of the machine.
    B_COMMON_DIRECTORY = 2000,
    B_COMMON_SYSTEM_DIRECTORY,
    B_COMMON_ADDONS_DIRECTORY,
    B_COMMON_BOOT_DIRECTORY,
    B_COMMON_FONTS_DIRECTORY,
    B_COMMON_LIB_DIRECTORY,
    B_COMMON_SERVERS_DIRECTORY,
    B_COMMON_BIN_DIRECTORY,
    B_COMMON_ETC_DIRECTORY,
    B_COMMON_DOCUMENTATION_DIRECTORY,
    B_COMMON_SETTINGS_DIRECTORY,
    B_COMMON_DEVELOP_DIRECTORY,
    B_COMMON_LOG_DIRECTORY,
    B_COMMON_SPOOL_DIRECTORY,
    B_COMMON_TEMP_DIRECTORY,
    B_COMMON_VAR_DIRECTORY,
    B_COMMON_TRANSLATORS_DIRECTORY,
    B_COMMON_MEDIA_NODES_DIRECTORY,
    B_COMMON_SOUNDS_DIRECTORY,
    B_COMMON_DATA_DIRECTORY,
    B_COMMON_CACHE_DIRECTORY,

    B_SYSTEM_ETC_DIRECTORY = B_COMMON_ETC_DIRECTORY,
    B_SYSTEM_SETTINGS_DIRECTORY = B_COMMON_SETTINGS_DIRECTORY,
    B_SYSTEM_LOG_DIRECTORY = B_COMMON_LOG_DIRECTORY,
    B_SYSTEM_SPOOL_DIRECTORY = B_COMMON_SPOOL_DIRECTORY,
    B_SYSTEM_TEMP_DIRECTORY = B_COMMON_TEMP_DIRECTORY,
    B_SYSTEM_VAR_DIRECTORY = B_COMMON_VAR_DIRECTORY,
    B_SYSTEM_CACHE_DIRECTORY = B_COMMON_CACHE_DIRECTORY,

    // The calling user's.
    B_USER_DIRECTORY = 3000,
    B_USER_CONFIG_DIRECTORY,
    B_USER_ADDONS_DIRECTORY,
    B_USER_BOOT_DIRECTORY,
    B_USER_FONTS_DIRECTORY,
    B_USER_LIB_DIRECTORY,
    B_USER_SETTINGS_DIRECTORY,
    B_USER_DESKBAR_DIRECTORY,
    B_USER_PRINTERS_DIRECTORY,
    B_USER_TRANSLATORS_DIRECTORY,
    B_USER_MEDIA_NODES_DIRECTORY,
    B_USER_SOUNDS_DIRECTORY,
    B_USER_DATA_DIRECTORY,
    B_USER_CACHE_DIRECTORY,
    B_USER_PACKAGES_DIRECTORY,
    B_USER_HEADERS_DIRECTORY,

    // Where applications live.
    B_APPS_DIRECTORY = 4000,
    B_PREFERENCES_DIRECTORY,
    B_UTILITIES_DIRECTORY,
} directory_which;

// Sets `path` to the directory, normalised. With `createIt` a missing directory is made, parents
// included, for the owner alone (0700); without it a missing directory still gives its path and
// B_OK, so a reader finds no file there and a writer's open fails. B_BAD_VALUE for an unknown
// `which` or no `path`, B_ENTRY_NOT_FOUND without a usable $HOME for a user's directory; on
// failure `path` is unset. `volume` is ignored: there is one file system.
status_t find_directory(
    directory_which which, BPath* path, bool createIt = false, BVolume* volume = nullptr);
// The same into a buffer of `length` bytes; B_BUFFER_OVERFLOW when the path does not fit.
// `volume` is ignored.
status_t find_directory(
    directory_which which, dev_t volume, bool createIt, char* pathString, int32 length);

#endif
