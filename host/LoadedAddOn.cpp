/*
 * Opens a shared library, looks up its two entry points and copies the texts it gives about
 * itself. load() returns an object only when all of that succeeded, and instance() then calls
 * through the stored function pointer.
 */
#include "LoadedAddOn.h"

#include <cstdlib>
#include <dlfcn.h>

namespace {

std::string lastError() {
    const char* error = dlerror();
    return error ? error : "unknown error";
}

}  // namespace

std::unique_ptr<LoadedAddOn> LoadedAddOn::load(
    const std::filesystem::path& path, std::string* reason) {
    // Clears any earlier message, so that lastError() reports on this dlopen.
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *reason = "not a loadable add-on: " + lastError();
        return nullptr;
    }
    // The object owns the handle from here on, so each early return below also closes the library.
    std::unique_ptr<LoadedAddOn> addOn(new LoadedAddOn(path, handle));
    auto properties = reinterpret_cast<PropertiesFunction>(dlsym(handle, "Properties"));
    addOn->instance_ = reinterpret_cast<InstanceFunction>(dlsym(handle, "Instance"));
    if (!properties || !addOn->instance_) {
        *reason = std::string("lacks the entry point ") + (!properties ? "Properties" : "Instance");
        return nullptr;
    }
    // Starts as null pointers, so a text the add-on leaves unset becomes an empty string, and
    // free() accepts the null.
    std::array<char*, 8> texts{};
    properties(
        &texts[0], &texts[1], &texts[2], &texts[3], &texts[4], &texts[5], &texts[6], &texts[7]);
    for (std::size_t i = 0; i < texts.size(); i++) {
        addOn->texts_[i] = texts[i] ? texts[i] : "";
        std::free(texts[i]);
    }
    return addOn;
}

LoadedAddOn::LoadedAddOn(std::filesystem::path path, void* handle)
    : path_(std::move(path)), handle_(handle) {}

LoadedAddOn::~LoadedAddOn() {
    dlclose(handle_);
}

TComponent* LoadedAddOn::instance(const char* name, const char* className, BRect frame) const {
    return instance_(name, className, frame, nullptr);
}
