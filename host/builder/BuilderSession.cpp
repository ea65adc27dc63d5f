/*
 * Lays out the four windows, sets a Builder to work on them and takes everything down again, the
 * Builder first. The windows are made before the Builder because it is attached to them and to
 * views inside the design window; they are shown only once it has filled them. From then on the
 * design window's lock guards the Builder: withBuilder() takes it for callers outside, and the
 * destructor holds it while the Builder goes.
 */
#include "BuilderSession.h"

#include "AddOnLoader.h"
#include "Builder.h"
#include "BuilderDesignView.h"
#include "BuilderComponentsWindow.h"
#include "BuilderDesignWindow.h"
#include "BuilderPaletteWindow.h"
#include "BuilderPropertiesWindow.h"
#include "LoadedAddOn.h"

#include <Desktop.h>

#include <algorithm>

namespace {

// Where the windows open unless they remember another frame: the palette, then the design
// window, then the properties, side by side from the screen's left-top corner.
const BPoint kOrigin(20, 40);
const float kGap = 20;
const float kPaletteWidth = 160;
const float kPropertiesWidth = 320;
const float kToolHeight = 320;
// Tall enough for a slider's rows, its flags' boxes included.
const float kPropertiesHeight = 640;
// The components window stands under the palette, as wide.
const float kComponentsHeight = 300;

std::vector<TBuilderPaletteWindow::Entry> paletteEntries(const AddOnLoader& addOns) {
    std::vector<TBuilderPaletteWindow::Entry> entries;
    for (const auto& addOn : addOns.addOns())
        entries.push_back({addOn->kind(), addOn->texts()[LoadedAddOn::kLabelText],
            addOn->texts()[LoadedAddOn::kVersionText]});
    return entries;
}

}  // namespace

BuilderSession::BuilderSession(
    BuilderFile document, const AddOnLoader& addOns, CommandOptions generation) {
    // Everything needed from the design is read before `document` is moved into the Builder
    // further down.
    const Design& design = document.design();
    const BRect screen = BDesktop::Default().Frame();
    const BRect container = design.containerFrame;
    const std::vector<TBuilderPaletteWindow::Entry> entries = paletteEntries(addOns);
    // A long entry pushes the design window right: at the usual 160 the design starts at 20 + 160
    // + 20 = 200, and with entries needing 200 it starts at 240.
    const float paletteWidth = std::max(kPaletteWidth, TBuilderPaletteWindow::WidthFor(entries));
    const float designLeft = kOrigin.x + paletteWidth + kGap;
    // The menu bar's and the status line's heights are added so that the container still fits
    // whole between them. Its right and bottom are used rather than its width and height, so an
    // offset from the left-top corner has room too.
    BRect designFrame(designLeft, kOrigin.y, designLeft + container.right,
        kOrigin.y + TBuilderDesignWindow::kMenuBarHeight + container.bottom +
            TBuilderDesignWindow::kStatusHeight);
    // Kept on the screen even if it must cover the design window: with the design's right edge at
    // 600 the left would be 620, but on a screen ending at 799 it becomes 479.
    const float propertiesLeft =
        std::min(designFrame.right + kGap, screen.right - kPropertiesWidth);

    design_ = new TBuilderDesignWindow(designFrame, design.containerClass.c_str(), container);
    BMessenger designMessenger(design_);
    palette_ = new TBuilderPaletteWindow(
        BRect(kOrigin.x, kOrigin.y, kOrigin.x + paletteWidth, kOrigin.y + kToolHeight), entries,
        designMessenger);
    // 40 + 320 + 20 = 380, one gap below the palette's default bottom edge.
    const float componentsTop = kOrigin.y + kToolHeight + kGap;
    components_ = new TBuilderComponentsWindow(BRect(kOrigin.x, componentsTop,
                                                   kOrigin.x + paletteWidth,
                                                   componentsTop + kComponentsHeight),
        designMessenger);
    properties_ = new TBuilderPropertiesWindow(
        BRect(
            propertiesLeft, kOrigin.y, propertiesLeft + kPropertiesWidth, kOrigin.y + kPropertiesHeight),
        designMessenger);

    builder_ = std::make_unique<Builder>(std::move(document), addOns, std::move(generation));
    builder_->attach(design_, design_->ContainerView(), properties_);
    builder_->attachComponents(components_);
    builder_->attachStatus(design_->StatusLine());
    design_->SetBuilder(builder_.get());
    // The Builder is already reachable from the design window, so filling it follows the same
    // locking rule as withBuilder().
    design_->Lock();
    builder_->populate();
    design_->Unlock();
    properties_->Show();
    components_->Show();
    palette_->Show();
    design_->Show();
}

BuilderSession::~BuilderSession() {
    if (design_->Lock()) {
        // Detached before it is destroyed, so messages handled once the lock is released find no
        // Builder rather than a dead one.
        design_->SetBuilder(nullptr);
        builder_.reset();
        design_->Unlock();
    }
    // Quit() is called directly because a tool window answers a quit request with false. It needs
    // the lock and deletes the window along with it, so no Unlock() follows. The design window
    // goes last, as the others send their messages to it.
    for (BWindow* window : {static_cast<BWindow*>(palette_), static_cast<BWindow*>(properties_),
             static_cast<BWindow*>(components_), static_cast<BWindow*>(design_)}) {
        if (window->Lock())
            window->Quit();
    }
}

BMessenger BuilderSession::paletteWindow() const {
    return BMessenger(palette_);
}

BMessenger BuilderSession::propertiesWindow() const {
    return BMessenger(properties_);
}

BMessenger BuilderSession::componentsWindow() const {
    return BMessenger(components_);
}

BMessenger BuilderSession::designWindow() const {
    return BMessenger(design_);
}

// `work` runs in the caller's thread and is skipped without notice when the window cannot be
// locked.
void BuilderSession::withBuilder(const std::function<void(Builder&)>& work) {
    if (!design_->Lock())
        return;
    work(*builder_);
    design_->Unlock();
}

status_t BuilderSession::writeScreenshot(const std::string& path) {
    BDesktop& desktop = BDesktop::Default();
    // The design window is waited for first, since handling its queue can give the others more to
    // show, such as a new property list.
    for (const BMessenger& window :
        {designWindow(), paletteWindow(), propertiesWindow(), componentsWindow()})
        desktop.WaitUntilIdle(window);
    return desktop.WriteScreenshot(path.c_str());
}
