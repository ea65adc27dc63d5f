// What the first editor looks like: a never-saved frame gives a 210 x 64 window (211 x 65
// pixels) that shows the text field and both buttons whole, with a margin of 10 around them.
#include "ConfigHome.h"
#include "Picture.h"

#include <Application.h>
#include <Desktop.h>
#include <Handler.h>
#include <Looper.h>
#include <Messenger.h>
#include <Property.h>
#include <PropertyEditorView.h>
#include <PropertyEditorWindow.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class PropertyEditorPictureTest : public ConfigHomeTest {
protected:
    void SetUp() override {
        ConfigHomeTest::SetUp();
        fToolWindow = new BWindow(BRect(600, 400, 800, 600), "Tool", B_TITLED_WINDOW, 0);
        fToolWindow->AddHandler(&fHandler);
        fToolWindow->Show();
        TProperty property("Label", "Speed", 0, true);
        property.Edit(0, &fHandler);
        fEditor = BMessenger(property.fEditorWindow);
        ASSERT_EQ(fDesktop.WaitUntilHandled(fEditor), B_OK);
    }
    void TearDown() override {
        BLooper::QuitAllLoopers(be_app);
        ConfigHomeTest::TearDown();
    }

    std::unique_ptr<Picture> Shoot() {
        EXPECT_EQ(fDesktop.WriteScreenshot(fEditor, fPath.c_str()), B_OK);
        return std::make_unique<Picture>(fPath);
    }

    BDesktop& fDesktop = BDesktop::Default();
    BHandler fHandler;
    BWindow* fToolWindow = nullptr;  // deletes itself when it quits
    BMessenger fEditor;
    const std::string fPath = PathOf("editor.png");
};

TEST_F(PropertyEditorPictureTest, TheFirstEditorShowsEveryControlWhole) {
    std::unique_ptr<Picture> picture = Shoot();
    ASSERT_TRUE(picture->IsValid());
    EXPECT_EQ(picture->Width(), 211);
    EXPECT_EQ(picture->Height(), 65);
    const rgb_color border = ui_color(B_CONTROL_BORDER_COLOR);

    // The panel's gray around the controls; the field's box ends at x 200, and its text view,
    // outlined as the focus, inside the box's border.
    EXPECT_EQ(picture->At(5, 5), kGray);
    EXPECT_EQ(picture->At(205, 15), kGray);
    EXPECT_EQ(picture->At(200, 15), border);
    EXPECT_EQ(
        picture->ColourBounds(BRect(0, 11, 210, 11), ui_color(B_KEYBOARD_NAVIGATION_COLOR)).right,
        199);
    // Both buttons' top edges (y 30) and the cancel button's right edge, 24 high.
    EXPECT_EQ(picture->ColourBounds(BRect(0, 30, 145, 30), border), BRect(10, 30, 140, 30));
    EXPECT_EQ(picture->ColourBounds(BRect(145, 30, 210, 30), border), BRect(150, 30, 200, 30));
    EXPECT_EQ(picture->ColourBounds(BRect(200, 32, 200, 64), border), BRect(200, 32, 200, 54));
    EXPECT_EQ(picture->At(205, 60), kGray);
}

}  // namespace
