/*
 * Turns a directory_which into a path in two steps: a table row gives a base and a folder below
 * it, then the base is resolved to a fixed path or from the environment. BPath joins the two
 * parts, and the directory is created on request. The variant that fills a caller's buffer goes
 * through the BPath one, so both give the same answers. No result is cached, so a changed
 * environment variable counts from the next call on. A value without a row gives B_BAD_VALUE,
 * while a row without a base gives B_NOT_SUPPORTED.
 */
#include <FindDirectory.h>

#include <Directory.h>
#include <Path.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Settings and the user's other directories may be private; they are made for the owner alone.
constexpr mode_t kDirectoryMode = 0700;

// What a directory is found under.
enum class Base { kRoot, kHome, kConfig, kData, kCache, kTemp, kNone };

// One row of the table. `below` is relative, without a leading slash; an empty string means the
// base itself, and it is null only in kNone rows, so it may be read only once the base has
// resolved. Enumerators that alias another, such as B_SYSTEM_ETC_DIRECTORY for
// B_COMMON_ETC_DIRECTORY, have the same number and so share its row.
struct Place {
    directory_which which;
    Base base;
    const char* below;
};

// Where each directory points; kNone for those that have no counterpart on Linux.
constexpr Place kPlaces[] = {
    {B_DESKTOP_DIRECTORY, Base::kHome, "Desktop"},
    {B_TRASH_DIRECTORY, Base::kData, "Trash/files"},
    {B_SYSTEM_DIRECTORY, Base::kRoot, "usr"},
    {B_SYSTEM_ADDONS_DIRECTORY, Base::kRoot, "usr/lib/add-ons"},
    {B_SYSTEM_BOOT_DIRECTORY, Base::kRoot, ""},
    {B_SYSTEM_FONTS_DIRECTORY, Base::kRoot, "usr/share/fonts"},
    {B_SYSTEM_LIB_DIRECTORY, Base::kRoot, "usr/lib"},
    {B_SYSTEM_SERVERS_DIRECTORY, Base::kRoot, "usr/libexec"},
    {B_SYSTEM_APPS_DIRECTORY, Base::kRoot, "usr/bin"},
    {B_SYSTEM_BIN_DIRECTORY, Base::kRoot, "usr/bin"},
    {B_SYSTEM_DOCUMENTATION_DIRECTORY, Base::kRoot, "usr/share/doc"},
    {B_SYSTEM_PREFERENCES_DIRECTORY, Base::kRoot, "usr/bin"},
    {B_SYSTEM_TRANSLATORS_DIRECTORY, Base::kNone, nullptr},
    {B_SYSTEM_MEDIA_NODES_DIRECTORY, Base::kNone, nullptr},
    {B_SYSTEM_SOUNDS_DIRECTORY, Base::kRoot, "usr/share/sounds"},
    {B_SYSTEM_DATA_DIRECTORY, Base::kRoot, "usr/share"},
    {B_SYSTEM_DEVELOP_DIRECTORY, Base::kNone, nullptr},
    {B_SYSTEM_PACKAGES_DIRECTORY, Base::kNone, nullptr},
    {B_SYSTEM_HEADERS_DIRECTORY, Base::kRoot, "usr/include"},
    {B_COMMON_DIRECTORY, Base::kRoot, "usr/local"},
    {B_COMMON_SYSTEM_DIRECTORY, Base::kNone, nullptr},
    {B_COMMON_ADDONS_DIRECTORY, Base::kRoot, "usr/local/lib/add-ons"},
    {B_COMMON_BOOT_DIRECTORY, Base::kNone, nullptr},
    {B_COMMON_FONTS_DIRECTORY, Base::kRoot, "usr/local/share/fonts"},
    {B_COMMON_LIB_DIRECTORY, Base::kRoot, "usr/local/lib"},
    {B_COMMON_SERVERS_DIRECTORY, Base::kRoot, "usr/local/libexec"},
    {B_COMMON_BIN_DIRECTORY, Base::kRoot, "usr/local/bin"},
    {B_COMMON_ETC_DIRECTORY, Base::kRoot, "etc"},
    {B_COMMON_DOCUMENTATION_DIRECTORY, Base::kRoot, "usr/local/share/doc"},
    // The builder keeps its preferences here; the user's own settings folder serves.
    {B_COMMON_SETTINGS_DIRECTORY, Base::kConfig, ""},
    {B_COMMON_DEVELOP_DIRECTORY, Base::kNone, nullptr},
    {B_COMMON_LOG_DIRECTORY, Base::kRoot, "var/log"},
    {B_COMMON_SPOOL_DIRECTORY, Base::kRoot, "var/spool"},
    {B_COMMON_TEMP_DIRECTORY, Base::kTemp, ""},
    {B_COMMON_VAR_DIRECTORY, Base::kRoot, "var"},
    {B_COMMON_TRANSLATORS_DIRECTORY, Base::kNone, nullptr},
    {B_COMMON_MEDIA_NODES_DIRECTORY, Base::kNone, nullptr},
    {B_COMMON_SOUNDS_DIRECTORY, Base::kRoot, "usr/local/share/sounds"},
    {B_COMMON_DATA_DIRECTORY, Base::kRoot, "usr/local/share"},
    {B_COMMON_CACHE_DIRECTORY, Base::kRoot, "var/cache"},
    {B_USER_DIRECTORY, Base::kHome, ""},
    {B_USER_CONFIG_DIRECTORY, Base::kConfig, ""},
    {B_USER_ADDONS_DIRECTORY, Base::kData, "add-ons"},
    {B_USER_BOOT_DIRECTORY, Base::kNone, nullptr},
    {B_USER_FONTS_DIRECTORY, Base::kData, "fonts"},
    {B_USER_LIB_DIRECTORY, Base::kHome, ".local/lib"},
    {B_USER_SETTINGS_DIRECTORY, Base::kConfig, ""},
    {B_USER_DESKBAR_DIRECTORY, Base::kNone, nullptr},
    {B_USER_PRINTERS_DIRECTORY, Base::kNone, nullptr},
    {B_USER_TRANSLATORS_DIRECTORY, Base::kNone, nullptr},
    {B_USER_MEDIA_NODES_DIRECTORY, Base::kNone, nullptr},
    {B_USER_SOUNDS_DIRECTORY, Base::kData, "sounds"},
    {B_USER_DATA_DIRECTORY, Base::kData, ""},
    {B_USER_CACHE_DIRECTORY, Base::kCache, ""},
    {B_USER_PACKAGES_DIRECTORY, Base::kNone, nullptr},
    {B_USER_HEADERS_DIRECTORY, Base::kHome, ".local/include"},
    {B_APPS_DIRECTORY, Base::kRoot, "usr/bin"},
    {B_PREFERENCES_DIRECTORY, Base::kRoot, "usr/bin"},
    {B_UTILITIES_DIRECTORY, Base::kRoot, "usr/bin"},
};

// An environment variable's value when it is an absolute path; XDG says to ignore the rest.
const char* AbsoluteVariable(const char* name) {
    // The result points into the environment, which a later setenv or putenv may change, so
    // callers copy it into a string at once. A variable set to nothing counts as unset, since its
    // first character is no slash.
    const char* value = getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

// An XDG directory: its variable, else `belowHome` in $HOME.
status_t XdgDirectory(const char* variable, const char* belowHome, std::string* directory) {
    // With XDG_CONFIG_HOME=/srv/cfg the result is /srv/cfg, and `belowHome` plays no part. With it
    // unset or relative and HOME=/home/u, the result is /home/u/.config. The parts are simply
    // strung together, so a `belowHome` that is not empty must begin with a slash.
    if (const char* value = AbsoluteVariable(variable)) {
        *directory = value;
        return B_OK;
    }
    const char* home = AbsoluteVariable("HOME");
    if (home == nullptr)
        return B_ENTRY_NOT_FOUND;
    *directory = std::string(home) + belowHome;
    return B_OK;
}

status_t BaseDirectory(Base base, std::string* directory) {
    switch (base) {
        case Base::kRoot:
            *directory = "/";
            return B_OK;
        case Base::kHome:
            // HOME serves as its own variable here: when it is unusable, the fallback looks at it
            // again and ends in B_ENTRY_NOT_FOUND.
            return XdgDirectory("HOME", "", directory);
        case Base::kConfig:
            return XdgDirectory("XDG_CONFIG_HOME", "/.config", directory);
        case Base::kData:
            return XdgDirectory("XDG_DATA_HOME", "/.local/share", directory);
        case Base::kCache:
            return XdgDirectory("XDG_CACHE_HOME", "/.cache", directory);
        // Unlike the user's directories this one has a last resort that needs no variable, so it
        // cannot fail.
        case Base::kTemp:
            *directory = AbsoluteVariable("TMPDIR") != nullptr ? getenv("TMPDIR") : "/tmp";
            return B_OK;
        case Base::kNone:
            break;
    }
    return B_NOT_SUPPORTED;
}

// The first matching row wins, so a second row for the same value would have no effect. The
// pointer is into the constant table and stays valid.
const Place* PlaceOf(directory_which which) {
    for (const Place& place : kPlaces) {
        if (place.which == which)
            return &place;
    }
    return nullptr;
}

}  // namespace

status_t find_directory(directory_which which, BPath* path, bool createIt, BVolume*) {
    if (path == nullptr)
        return B_BAD_VALUE;
    // Cleared before the lookup, so that the early return for an unknown value does not leave the
    // caller's old path in place.
    path->Unset();
    const Place* place = PlaceOf(which);
    if (place == nullptr)
        return B_BAD_VALUE;
    std::string directory;
    status_t status = BaseDirectory(place->base, &directory);
    // The status test must come first: for kNone rows `below` is null, and reading it would crash.
    // An empty `below` is passed on as no leaf at all. For B_TRASH_DIRECTORY with HOME=/home/u and
    // XDG_DATA_HOME unset, /home/u/.local/share and Trash/files give
    // /home/u/.local/share/Trash/files.
    if (status == B_OK)
        status = path->SetTo(directory.c_str(), *place->below != '\0' ? place->below : nullptr, true);
    if (status == B_OK && createIt)
        status = create_directory(path->Path(), kDirectoryMode);
    // Also reached when only the creation failed: a path is handed out only together with B_OK.
    if (status != B_OK)
        path->Unset();
    return status;
}

status_t find_directory(
    directory_which which, dev_t, bool createIt, char* pathString, int32 length) {
    if (pathString == nullptr || length <= 0)
        return B_BAD_VALUE;
    BPath path;
    status_t status = find_directory(which, &path, createIt);
    if (status != B_OK)
        return status;
    // The terminating NUL needs a byte too: /tmp has 4 characters, so a length of 5 is enough and
    // a length of 4 overflows. The buffer is left untouched on failure, though with `createIt` the
    // directory exists by then.
    if (strlen(path.Path()) >= static_cast<size_t>(length))
        return B_BUFFER_OVERFLOW;
    strcpy(pathString, path.Path());
    return B_OK;
}
