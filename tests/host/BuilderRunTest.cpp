// Run, headless: the design as it stands generated into a scratch folder, built with make and
// its program started; a build that fails shows make's output in a window.
#include "BuilderDesk.h"

#include <BuildErrorsWindow.h>

#include <InterfaceDefs.h>
#include <TextView.h>

#include <cstdlib>

namespace {

using namespace hosttest;

const char* const kPanel = R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 300, 200] },
  "program": "Panel",
  "components": [
    { "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40],
      "properties": { "Label": "Volume" } }
  ]
}
)";

// make finds the installed kit, and a sanitizer build's runtime, through the environment the
// builder hands it.
class BuilderRunTest : public BuilderDesk {
public:
    void SetUp() override {
        BuilderDesk::SetUp();
        setenv("PKG_CONFIG_PATH", KORVALINT_PKGCONFIG_DIR, 1);
        setenv("LDFLAGS", KORVALINT_EXE_LINKER_FLAGS, 1);
    }
    void TearDown() override {
        BuilderDesk::TearDown();
        for (const char* name : {"PKG_CONFIG_PATH", "LDFLAGS", "CXXFLAGS"})
            unsetenv(name);
    }
    void runAndWait() {
        key('r', kCtrl);
        session().withBuilder([](Builder& builder) { builder.waitForRun(); });
        settle();
    }
    // The file the status line names after "its output is in ".
    std::string programOutput() {
        const std::string said = statusLine();
        const std::string before = "its output is in ";
        const std::size_t at = said.find(before);
        if (at == std::string::npos || said.back() != '.')
            return "(the status line names no output: " + said + ")";
        const std::size_t from = at + before.size();
        return ReadFile(said.substr(from, said.size() - 1 - from));
    }
};

TEST_F(BuilderRunTest, RunBuildsTheDesignAsItStandsAndStartsItsProgram) {
    const fs::path path = folder_ / "panel.json";
    WriteFile(path, kPanel);
    open(path);
    click(designScreen(BPoint(14, 25)));
    key(B_RIGHT_ARROW);
    runAndWait();
    EXPECT_TRUE(holds(statusLine(), "Panel ended with status 0")) << statusLine();
    // Headless, the program prints its window's views and quits.
    EXPECT_TRUE(holds(programOutput(), "BSlider \"Volume\" BRect(11, 10, 161, 40)"))
        << programOutput() << statusLine();
    EXPECT_TRUE(dirty()) << "a run saves nothing";
    EXPECT_EQ(ReadFile(path), kPanel);
}

TEST_F(BuilderRunTest, AFailedBuildShowsItsErrorsInAWindow) {
    setenv("CXXFLAGS", "-include korvalint-no-such-header.h", 1);
    const fs::path path = folder_ / "panel.json";
    WriteFile(path, kPanel);
    open(path);
    chooseFromMenu("File", "Run");
    session().withBuilder([](Builder& builder) { builder.waitForRun(); });
    settle();
    EXPECT_TRUE(holds(statusLine(), "The build of Panel failed")) << statusLine();
    const BMessenger errors = windowTitled(TBuildErrorsWindow::kTitle);
    ASSERT_TRUE(errors.IsValid());
    BDesktop::Default().WaitUntilIdle(errors);
    std::string shown;
    BLooper* looper = nullptr;
    ASSERT_TRUE(errors.LockTarget());
    errors.Target(&looper);
    if (auto* text = dynamic_cast<BTextView*>(static_cast<BWindow*>(looper)->FindView("errors")))
        shown = text->Text();
    looper->Unlock();
    EXPECT_TRUE(holds(shown, "korvalint-no-such-header.h: No such file")) << shown;
}

}  // namespace
