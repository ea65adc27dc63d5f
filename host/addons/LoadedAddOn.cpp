/*
 * Loads an add-on library and checks it step by step: it must open, match the host's API version,
 * export both entry points and name its kind. Only then does load() return the object; otherwise
 * it sets the reason and returns null. The object owns the library handle, and instance() calls
 * into the library through the stored pointer.
 */
#include "LoadedAddOn.h"

#include <cstdlib>
#include <dlfcn.h>

namespace {

std::string lastError() {
    const char* error = dlerror();
    return error ? error : "unknown error";
}

// An add-on that exports no version predates the symbol and speaks the first API.
int32 apiVersionOf(void* handle) {
    auto version = static_cast<const int32*>(dlsym(handle, "AddOnApiVersion"));
    return version ? *version : 1;
}

}  // namespace

std::unique_ptr<LoadedAddOn> LoadedAddOn::load(
    const std::filesystem::path& path, std::string* reason) {
    // dlerror() keeps the last message until it is read, so an old one is dropped here.
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *reason = "not a loadable add-on: " + lastError();
        return nullptr;
    }
    // Created before the checks so that its destructor closes the library on every failing path.
    std::unique_ptr<LoadedAddOn> addOn(new LoadedAddOn(path, handle));
    // Checked before the host calls into the add-on: its entry points may mean other things.
    if (int32 version = apiVersionOf(handle); version != KORVALINT_ADDON_API_VERSION) {
        *reason = "built for add-on API " + std::to_string(version) + ", this host speaks " +
                  std::to_string(KORVALINT_ADDON_API_VERSION);
        return nullptr;
    }
    auto properties = reinterpret_cast<PropertiesFunction>(dlsym(handle, "Properties"));
    addOn->instance_ = reinterpret_cast<InstanceFunction>(dlsym(handle, "Instance"));
    // When both are missing, the message names Properties.
    if (!properties || !addOn->instance_) {
        *reason = std::string("lacks the entry point ") + (!properties ? "Properties" : "Instance");
        return nullptr;
    }
    std::array<char*, 8> texts{};
    properties(
        &texts[0], &texts[1], &texts[2], &texts[3], &texts[4], &texts[5], &texts[6], &texts[7]);
    // The add-on hands over texts allocated with malloc; each is copied and then freed here. Unset
    // ones are still null and become empty strings.
    for (std::size_t i = 0; i < texts.size(); i++) {
        addOn->texts_[i] = texts[i] ? texts[i] : "";
        std::free(texts[i]);
    }
    // Components are looked up by kind, so an add-on without one could not be addressed.
    if (addOn->kind().empty()) {
        *reason = "Properties gives no kind";
        return nullptr;
    }
    // The symbol's own address is taken as the text, so an add-on must export a character array,
    // not a pointer to one.
    auto className = static_cast<const char*>(dlsym(handle, "AddOnDefaultClassName"));
    addOn->defaultClassName_ = className ? className : addOn->kind();
    return addOn;
}

LoadedAddOn::LoadedAddOn(std::filesystem::path path, void* handle)
    : path_(std::move(path)), handle_(handle) {}

// After this, instance_ and the code of the components made through it may no longer be mapped, so
// those must be deleted first.
LoadedAddOn::~LoadedAddOn() {
    dlclose(handle_);
}

TComponent* LoadedAddOn::instance(
    const char* name, const char* className, BRect frame, TComponent* parent) const {
    return instance_(name, className, frame, parent);
}
