#ifndef KORVALINT_LOADED_ADD_ON_H
#define KORVALINT_LOADED_ADD_ON_H

// One component add-on loaded with dlopen: its eight description texts, its Instance entry and
// the class name a design's component of its kind gets when it names none.
#include <KorvalintAddOn.h>
#include <Rect.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

class TComponent;

class LoadedAddOn {
public:
    using InstanceFunction = TComponent* (*)(const char* name, const char* className, BRect frame,
        TComponent* parent);
    using PropertiesFunction = void (*)(
        char**, char**, char**, char**, char**, char**, char**, char**);

    // What the eight texts of Properties are, by position.
    static constexpr std::array<const char*, 8> kTextLabels = {
        "name", "label", "version", "category", "kind", "default name", "notice", "credit"};
    static constexpr std::size_t kLabelText = 1;
    static constexpr std::size_t kVersionText = 2;
    static constexpr std::size_t kKindText = 4;
    static constexpr std::size_t kDefaultNameText = 5;
    static constexpr std::size_t kNoticePosition = 6;
    static constexpr std::size_t kCreditPosition = 7;

    // Loads the file and asks it to describe itself; null, with `reason` set, when the file is
    // not a loadable add-on, was built for another add-on API, lacks Properties or Instance, or
    // gives no kind.
    static std::unique_ptr<LoadedAddOn> load(
        const std::filesystem::path& path, std::string* reason);

    LoadedAddOn(const LoadedAddOn&) = delete;
    LoadedAddOn& operator=(const LoadedAddOn&) = delete;
    // Unloads the file: every component it made must be gone by then.
    ~LoadedAddOn();

    const std::filesystem::path& path() const { return path_; }
    const std::array<std::string, 8>& texts() const { return texts_; }
    const std::string& kind() const { return texts_[kKindText]; }
    // The add-on's AddOnDefaultClassName, else its kind.
    const std::string& defaultClassName() const { return defaultClassName_; }
    // A new component inside `parent` (none: the container); the caller owns it and deletes it
    // through its virtual destructor.
    TComponent* instance(
        const char* name, const char* className, BRect frame, TComponent* parent = nullptr) const;

private:
    LoadedAddOn(std::filesystem::path path, void* handle);

    std::filesystem::path path_;
    void* handle_ = nullptr;  // from dlopen, closed by the destructor
    InstanceFunction instance_ = nullptr;
    std::array<std::string, 8> texts_;
    std::string defaultClassName_;
};

#endif
