/*
 * Links archives to classes by name. Archive records the object's class name in the message, and
 * instantiate_object goes the other way: it turns each stored name into the linker symbol of that
 * class's Instantiate, looks it up in the running program and calls the first one found. Both ways
 * must agree on the form of the name, which is the qualified C++ name.
 */
#include <Archivable.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

constexpr const char* kClassField = "class";

// The class name as written in C++, "space::TClass", from its type.
std::string ClassNameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. If it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, decltype(&free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), free);
    return status == 0 && name != nullptr ? name.get() : type.name();
}

// The mangled name of className::Instantiate(BMessage*); empty for a name that is no plain,
// possibly qualified, class name.
std::string InstantiateSymbol(const std::string& className) {
    std::string nested;
    size_t start = 0;
    // "space::TClass" becomes "5space6TClass", and the result is
    // "_ZN5space6TClass11InstantiateEP8BMessage". The inclusive bound lets an empty name or a
    // trailing "::" reach the check for empty parts, which refuses it.
    while (start <= className.size()) {
        size_t end = className.find("::", start);
        std::string part = className.substr(start, end == std::string::npos ? end : end - start);
        // Template classes and classes in an unnamed namespace are refused here, so Archive can
        // store their names but no function is found for them.
        if (part.empty() || part.find_first_of("<>,:() *&") != std::string::npos)
            return std::string();
        nested += std::to_string(part.size()) + part;
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return "_ZN" + nested + "11InstantiateEP8BMessage";
}

bool NamesClass(const BMessage* archive, const char* className) {
    const char* name = nullptr;
    for (int32 i = 0; archive->FindString(kClassField, i, &name) == B_OK; i++) {
        if (strcmp(name, className) == 0)
            return true;
    }
    return false;
}

}  // namespace

BArchivable::BArchivable(BMessage*) {}

status_t BArchivable::Archive(BMessage* into, bool) const {
    if (into == nullptr)
        return B_BAD_VALUE;
    // typeid sees the object's dynamic type, so a subclass calling this base method still stores
    // its own name. The check after it keeps repeated calls from adding the name twice.
    std::string name = ClassNameOf(typeid(*this));
    if (NamesClass(into, name.c_str()))
        return B_OK;
    return into->AddString(kClassField, name.c_str());
}

BArchivable* BArchivable::Instantiate(BMessage*) {
    return nullptr;
}

BArchivable* instantiate_object(BMessage* from) {
    // errno is set only when no function is found; a NULL returned by the function itself passes
    // through without it.
    instantiation_func make = find_instantiation_func(from);
    if (make == nullptr) {
        errno = B_BAD_VALUE;
        return nullptr;
    }
    return make(from);
}

BArchivable* instantiate_object(BMessage* from, image_id* id) {
    // Everything is in the one program image.
    if (id != nullptr)
        *id = B_BAD_IMAGE_ID;
    return instantiate_object(from);
}

bool validate_instantiation(BMessage* from, const char* className) {
    if (from != nullptr && className != nullptr && NamesClass(from, className))
        return true;
    errno = B_MISMATCHED_VALUES;
    return false;
}

instantiation_func find_instantiation_func(const char* className) {
    if (className == nullptr)
        return nullptr;
    std::string symbol = InstantiateSymbol(className);
    if (symbol.empty())
        return nullptr;
    // The cast is unchecked and the symbol does not encode a return type, so an Instantiate must
    // return BArchivable*.
    return reinterpret_cast<instantiation_func>(dlsym(RTLD_DEFAULT, symbol.c_str()));
}

instantiation_func find_instantiation_func(const char* className, const char*) {
    return find_instantiation_func(className);
}

instantiation_func find_instantiation_func(BMessage* archive) {
    if (archive == nullptr)
        return nullptr;
    const char* name = nullptr;
    // Names are tried in stored order, so a later name serves as a fallback when an earlier class
    // is not in the program.
    for (int32 i = 0; archive->FindString(kClassField, i, &name) == B_OK; i++) {
        if (instantiation_func make = find_instantiation_func(name))
            return make;
    }
    return nullptr;
}
