#ifndef KORVALINT_BUILDER_SESSION_H
#define KORVALINT_BUILDER_SESSION_H

// The builder on the desktop: the "Add-ons" palette, the design window, the "Properties" and
// the "Components" windows around a Builder. Made, filled and shown by the constructor; taken down by the
// destructor, the components before the windows. An application must exist meanwhile.
#include "BuilderFile.h"
#include "CommandOptions.h"

#include <Messenger.h>

#include <functional>
#include <memory>
#include <string>

class AddOnLoader;
class Builder;
class TBuilderComponentsWindow;
class TBuilderDesignWindow;
class TBuilderPaletteWindow;
class TBuilderPropertiesWindow;

class BuilderSession {
public:
    // `generation`: as the Builder takes it.
    BuilderSession(BuilderFile document, const AddOnLoader& addOns, CommandOptions generation);
    BuilderSession(const BuilderSession&) = delete;
    BuilderSession& operator=(const BuilderSession&) = delete;
    ~BuilderSession();

    BMessenger designWindow() const;
    BMessenger paletteWindow() const;
    BMessenger propertiesWindow() const;
    BMessenger componentsWindow() const;
    TBuilderPropertiesWindow* properties() const { return properties_; }
    TBuilderComponentsWindow* components() const { return components_; }

    // Runs `work` with the design window locked, as every call into the builder needs.
    void withBuilder(const std::function<void(Builder&)>& work);
    // Waits until the four windows have handled what is queued, then writes the screen.
    status_t writeScreenshot(const std::string& path);

private:
    std::unique_ptr<Builder> builder_;
    // The windows never quit by themselves; the destructor quits them.
    TBuilderDesignWindow* design_ = nullptr;
    TBuilderPaletteWindow* palette_ = nullptr;
    TBuilderPropertiesWindow* properties_ = nullptr;
    TBuilderComponentsWindow* components_ = nullptr;
};

#endif
