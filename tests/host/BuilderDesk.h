#ifndef KORVALINT_BUILDER_DESK_H
#define KORVALINT_BUILDER_DESK_H

// The builder in this process on the virtual desktop, driven as its user drives it: presses,
// drags and keys through the desktop, waits through its wait-until-idle. The settings folder
// is the test's own, so window frames start from the defaults.
#include "HostTestSupport.h"
#include "RunningApplication.h"
#include "ShownWindow.h"

#include <AddOnLoader.h>
#include <Builder.h>
#include <BuilderFile.h>
#include <BuilderPropertiesWindow.h>
#include <BuilderSession.h>
#include <DesignReader.h>
#include <DesignWriter.h>
#include <PropertyListView.h>
#include <PropertyRowView.h>
#include <TraceRedirect.h>

#include <Alert.h>
#include <Component.h>
#include <Desktop.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Property.h>
#include <StringView.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hosttest {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Ctrl as a display gives it: the command key and control.
const uint32 kCtrl = B_COMMAND_KEY | B_CONTROL_KEY;

class BuilderDesk : public testing::Test {
public:
    void SetUp() override {
        if (const char* previous = std::getenv("XDG_CONFIG_HOME"))
            previousConfig_ = previous;
        fs::create_directories(folder_ / "config");
        setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        ResetDesktop();
        BDesktop::Default().SetAlertResponder([this](BAlert* alert) {
            std::lock_guard<std::mutex> hold(alertsLock_);
            alerts_.push_back(alert->Text());
            return answer_.load();
        });
    }

    void TearDown() override {
        session_.reset();
        ResetDesktop();
        if (previousConfig_)
            setenv("XDG_CONFIG_HOME", previousConfig_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    void open(const fs::path& design, const std::string& out = "") {
        session_.reset();
        CommandOptions generation;
        generation.out = out;
        generation.addOns = {addOnFolder().string()};
        session_ = std::make_unique<BuilderSession>(
            BuilderFile::open(design, loader_), loader_, generation);
        settle();
    }
    static fs::path addOnFolder() { return fs::path(SLIDER_ADDON_PATH).parent_path(); }
    BuilderSession& session() { return *session_; }

    // Until the builder's windows have handled what they were sent, each other's included, and
    // so has every shown window: an alert answered on its own thread (a file panel's question)
    // hands its answer on to the panel, and the panel to the builder.
    void settle() {
        BDesktop& desktop = BDesktop::Default();
        for (int round = 0; round < 3; round++) {
            for (int32 i = 0; i < desktop.CountWindows(); i++)
                desktop.WaitUntilIdle(desktop.WindowAt(i));
            for (const BMessenger& window : {session_->propertiesWindow(),
                     session_->paletteWindow(), session_->componentsWindow(),
                     session_->designWindow()})
                desktop.WaitUntilIdle(window);
        }
    }

    // A point of a named view of a window, in screen coordinates.
    static BPoint screenOf(const BMessenger& window, const char* view, BPoint inView) {
        BLooper* looper = nullptr;
        BPoint screen(-1000, -1000);
        if (!window.LockTarget())
            return screen;
        window.Target(&looper);
        if (BView* found = static_cast<BWindow*>(looper)->FindView(view))
            screen = found->ConvertToScreen(inView);
        looper->Unlock();
        return screen;
    }
    BPoint designScreen(BPoint inDesign) {
        return screenOf(session_->designWindow(), "DesignView", inDesign);
    }

    // A component's frame in the design view, by the name its view got when it was made.
    BRect frameOf(const char* view) {
        BRect frame;
        BLooper* looper = nullptr;
        const BMessenger design = session_->designWindow();
        if (design.LockTarget()) {
            design.Target(&looper);
            if (BView* found = static_cast<BWindow*>(looper)->FindView(view))
                frame = found->Frame();
            looper->Unlock();
        }
        return frame;
    }

    Rows rows() {
        Rows shown;
        if (session_->properties()->Lock()) {
            TPropertyListView* list = session_->properties()->List();
            for (int32 i = 0; i < list->CountRows(); i++)
                shown.emplace_back(list->RowAt(i)->fName, list->RowAt(i)->fValue);
            session_->properties()->Unlock();
        }
        return shown;
    }
    std::string row(const std::string& name) {
        for (const auto& [shown, value] : rows()) {
            if (shown == name)
                return value;
        }
        return "(no row " + name + ")";
    }

    // Presses, moves the pointer and lets go, as a hand on the mouse does.
    void drag(BPoint from, BPoint to) {
        BDesktop& desktop = BDesktop::Default();
        desktop.MoveMouse(from);
        desktop.PressMouse();
        settle();
        desktop.MoveMouse(BPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        desktop.MoveMouse(to);
        settle();
        desktop.ReleaseMouse();
        settle();
    }
    void click(BPoint where) {
        BDesktop& desktop = BDesktop::Default();
        desktop.MoveMouse(where);
        desktop.PressMouse();
        settle();
        desktop.ReleaseMouse();
        settle();
    }
    // An entry of the palette, a slider's unless named, dragged to a point of the design.
    void placeFromPalette(BPoint inDesign) { placeFromPalette("TSliderComponent", inDesign); }
    void placeFromPalette(const std::string& kind, BPoint inDesign) {
        drag(screenOf(session_->paletteWindow(), kind.c_str(), BPoint(20, 10)),
            designScreen(inDesign));
    }
    // Presses 3 in from the component's bottom-right corner and lets go with it at `size`.
    // (A component inside a box too: the corner is found in its own view.)
    void resize(const char* view, float width, float height) {
        const BRect frame = frameOf(view);
        const BPoint corner = screenOf(
            session_->designWindow(), view, BPoint(frame.Width(), frame.Height()) - BPoint(3, 3));
        const BPoint to = corner + BPoint(width - frame.Width(), height - frame.Height());
        BDesktop& desktop = BDesktop::Default();
        desktop.ScriptMouse({{to, B_PRIMARY_MOUSE_BUTTON}, {to, 0}});
        desktop.MoveMouse(corner);
        desktop.PressMouse();
        settle();
        desktop.ReleaseMouse();
        settle();
    }
    // Clicks a title of the design window's menu bar, which keeps its menu open, then clicks
    // the item.
    void chooseFromMenu(const char* title, const char* item) {
        BMenu* menu = nullptr;
        BPoint titleWhere;
        BLooper* looper = nullptr;
        const BMessenger design = session_->designWindow();
        ASSERT_TRUE(design.LockTarget());
        design.Target(&looper);
        if (auto* bar =
                dynamic_cast<BMenuBar*>(static_cast<BWindow*>(looper)->FindView("menu bar"))) {
            if (BMenuItem* found = bar->FindItem(title)) {
                menu = found->Submenu();
                titleWhere = bar->ConvertToScreen(found->Frame().LeftTop() + BPoint(4, 4));
            }
        }
        looper->Unlock();
        ASSERT_NE(menu, nullptr) << "no menu " << title;
        click(titleWhere);
        ASSERT_NE(menu->Window(), nullptr) << title << " did not open";
        const BMessenger menuWindow(menu->Window());
        BDesktop& desktop = BDesktop::Default();
        desktop.WaitUntilIdle(menuWindow);
        BPoint itemWhere(-1000, -1000);
        if (menuWindow.LockTarget()) {
            if (BMenuItem* found = menu->FindItem(item))
                itemWhere = menu->ConvertToScreen(found->Frame().LeftTop() + BPoint(4, 4));
            menu->Window()->Unlock();
        }
        desktop.MoveMouse(itemWhere);
        desktop.PressMouse();
        desktop.WaitUntilIdle(menuWindow);
        desktop.ReleaseMouse();
        desktop.WaitUntilIdle(menuWindow);
        settle();
    }
    std::string designTitle() {
        std::string title;
        BLooper* looper = nullptr;
        const BMessenger design = session_->designWindow();
        if (design.LockTarget()) {
            design.Target(&looper);
            title = static_cast<BWindow*>(looper)->Title();
            looper->Unlock();
        }
        return title;
    }

    // What the design window's status line says.
    std::string statusLine() {
        std::string said;
        BLooper* looper = nullptr;
        const BMessenger design = session_->designWindow();
        if (design.LockTarget()) {
            design.Target(&looper);
            if (auto* line =
                    dynamic_cast<BStringView*>(static_cast<BWindow*>(looper)->FindView("status")))
                said = line->Text();
            looper->Unlock();
        }
        return said;
    }

    // Presses the property's row, types into the editor that opens, presses Validate.
    void editProperty(const std::string& name, const std::string& value) {
        int32 index = -1;
        const Rows shown = rows();
        for (std::size_t i = 0; i < shown.size(); i++) {
            if (shown[i].first == name)
                index = static_cast<int32>(i);
        }
        ASSERT_GE(index, 0) << "no row " << name;
        BPoint middle;
        if (session_->properties()->Lock()) {
            middle = session_->properties()->List()->RowFrame(index).LeftTop() + BPoint(20, 6);
            session_->properties()->Unlock();
        }
        click(screenOf(session_->propertiesWindow(), "properties", middle));
        const BMessenger editor = windowTitled("Standard Property Editor");
        ASSERT_TRUE(editor.IsValid());
        BDesktop& desktop = BDesktop::Default();
        desktop.TypeText(editor, "edtvalue", value.c_str());
        desktop.PressButton(editor, "butValidate");
        desktop.WaitUntilIdle(editor);
        settle();
    }
    void key(char key, uint32 modifiers = 0) {
        const char bytes[2] = {key, '\0'};
        // A keystroke lets go of its keys, so a modifier does not stay held into later clicks.
        BDesktop::Default().PressKey(bytes, modifiers);
        BDesktop::Default().ReleaseKey(bytes, 0);
        settle();
    }
    static BMessenger windowTitled(const std::string& title) {
        return windowWhere([&title](BWindow& window) { return window.Title() == title; });
    }
    // The first window of the desktop that `found`, run with it locked, is true for.
    static BMessenger windowWhere(const std::function<bool(BWindow&)>& found) {
        BDesktop& desktop = BDesktop::Default();
        for (int32 i = 0; i < desktop.CountWindows(); i++) {
            const BMessenger window = desktop.WindowAt(i);
            BLooper* looper = nullptr;
            if (!window.LockTarget())
                continue;
            window.Target(&looper);
            const bool is = found(*static_cast<BWindow*>(looper));
            looper->Unlock();
            if (is)
                return window;
        }
        return BMessenger();
    }

    // Runs `work` on the properties' row of `name` with the properties window locked.
    void withRow(const std::string& name, const std::function<void(TPropertyRowView&)>& work) {
        if (!session_->properties()->Lock())
            return;
        TPropertyListView* list = session_->properties()->List();
        if (TPropertyRowView* row = list->RowViewAt(list->RowNamed(name.c_str())))
            work(*row);
        session_->properties()->Unlock();
    }
    // The middle of the row's child view named so, on the screen.
    BPoint middleOf(const std::string& row, const char* child) {
        BPoint where(-1000, -1000);
        withRow(row, [&](TPropertyRowView& view) {
            if (BView* found = view.FindView(child)) {
                const BRect bounds = found->Bounds();
                where = found->ConvertToScreen(BPoint(bounds.left + 8, bounds.Height() / 2));
            }
        });
        return where;
    }
    // Clicks into the row's field, selects all, types `text` and presses Enter.
    void typeInPlace(const std::string& row, const std::string& text) {
        click(middleOf(row, "editor"));
        key('a', kCtrl);
        for (char c : text)
            key(c);
        key(B_ENTER);
    }
    // The rule shown under the row's field; empty when none.
    std::string refusal(const std::string& row) {
        std::string text = "(no row " + row + ")";
        withRow(row, [&](TPropertyRowView& view) { text = view.Refusal(); });
        return text;
    }

    // The name of the component holding `name` as the design would be saved; empty: the
    // container.
    std::string holderOf(const std::string& name) {
        const Design design = DesignReader::fromText(designText(), "design").design();
        for (const ComponentDesign& entry : design.components) {
            if (entry.name == name)
                return entry.parent ? design.components[*entry.parent].name : std::string();
        }
        return "(no " + name + ")";
    }

    // A design of one slider, Volume, at (10, 10) in a TPanelView of 300 x 200 for the program
    // Panel; `properties`, when given, the members of its properties' object
    // ("\"Label\": \"Volume\"").
    static std::string oneSlider(const std::string& properties = "") {
        return R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 300, 200] },
  "program": "Panel",
  "components": [
    { "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40])" +
               (properties.empty() ? "" : ",\n      \"properties\": { " + properties + " }") +
               R"( }
  ]
}
)";
    }
    // `text` in a file of the test's folder, named `name`.
    fs::path writeDesign(const std::string& text, const std::string& name = "panel.json") {
        const fs::path path = folder_ / name;
        WriteFile(path, text);
        return path;
    }

    // The design as the builder would save it.
    std::string designText() {
        std::string text;
        session_->withBuilder(
            [&](Builder& builder) { text = DesignWriter::text(builder.design()); });
        return text;
    }
    bool dirty() {
        bool dirty = false;
        session_->withBuilder([&](Builder& builder) { dirty = builder.dirty(); });
        return dirty;
    }
    std::vector<std::string> alerts() {
        std::lock_guard<std::mutex> hold(alertsLock_);
        return alerts_;
    }

    TempFolder folder_;
    std::optional<std::string> previousConfig_;
    RunningApplication application_;
    AddOnLoader loader_{{addOnFolder()}};
    TraceRedirect trace_{"-"};
    std::unique_ptr<BuilderSession> session_;
    std::mutex alertsLock_;  // guards alerts_; taken by the windows that show alerts and the test
    std::vector<std::string> alerts_;
    std::atomic<int32> answer_ = 0;
};

}  // namespace hosttest

#endif
