// What the first editor looks like: a never-saved frame gives a 100 x 100 window (101 x 101
// pixels), in which the text field ends at x 90, the validate button runs off the right edge
// and the cancel button, at x 150, cannot be seen until the window is widened.
#include "ConfigHome.h"
#include "Picture.h"
#include "ShownWindow.h"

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

TEST_F(PropertyEditorPictureTest, TheFirstEditorShowsA100By100PanelWithTheCancelButtonOutsideIt) {
    std::unique_ptr<Picture> picture = Shoot();
    ASSERT_TRUE(picture->IsValid());
    EXPECT_EQ(picture->Width(), 101);
    EXPECT_EQ(picture->Height(), 101);
    const rgb_color border = ui_color(B_CONTROL_BORDER_COLOR);

    // The panel's gray around the controls; the field's box ends at x 90.
    EXPECT_EQ(picture->At(5, 5), kGray);
    EXPECT_EQ(picture->At(95, 15), kGray);
    EXPECT_EQ(picture->ColourBounds(BRect(0, 10, 100, 10), border).right, 90);
    // The validate button's top edge (y 30) runs from x 10 to the picture's last column.
    EXPECT_EQ(picture->ColourBounds(BRect(0, 30, 100, 30), border), BRect(10, 30, 100, 30));
    EXPECT_EQ(picture->ColourBounds(BRect(10, 25, 10, 60), border), BRect(10, 30, 10, 54));

    // Widened, the cancel button's frame appears from x 150 to 200.
    {
        const WindowLock window(fEditor);
        window->ResizeTo(220, 100);
    }
    std::unique_ptr<Picture> wide = Shoot();
    EXPECT_EQ(wide->Width(), 221);
    EXPECT_EQ(wide->ColourBounds(BRect(145, 30, 220, 30), border), BRect(150, 30, 200, 30));
}

}  // namespace
