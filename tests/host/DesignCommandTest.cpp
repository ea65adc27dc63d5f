// korvalint design as a user starts it: its screenshot of the three windows, and a document it
// refuses.
#include "HostTestSupport.h"
#include "Picture.h"

#include <InterfaceDefs.h>

namespace {

using namespace hosttest;

std::string designCommand(const TempFolder& folder, const std::string& arguments) {
    return "XDG_CONFIG_HOME='" + folder.path().string() + "' " + korvalint("design " + arguments);
}

TEST(DesignCommandTest, TheScreenshotShowsThePaletteTheDesignAndTheSelectedProperties) {
    TempFolder folder;
    CommandResult result =
        run(designCommand(folder, std::string("'") + KORVALINT_SOURCE_DIR +
                                      "/docs/examples/mixer.json' --screenshot shot.png"),
            folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    Picture shot((folder / "shot.png").string());
    ASSERT_EQ(shot.Width(), 1024);
    ASSERT_EQ(shot.Height(), 768);
    const rgb_color desktop = ui_color(B_DESKTOP_COLOR);
    // Inside the palette, the design window and the properties window, as they open first.
    for (const BPoint inside : {BPoint(100, 300), BPoint(250, 200), BPoint(700, 300)})
        EXPECT_NE(shot.At(inside.x, inside.y), desktop) << inside.x << ", " << inside.y;
    // The properties window lists Treble's thirteen rows: dark text in its first row.
    const BRect firstRow(586, 44, 800, 57);
    EXPECT_TRUE(shot.BoundsWhere(firstRow, [&](int x, int y) { return shot.At(x, y).red < 128; })
                    .IsValid());
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"Korvalint.prefs", "shot.png"}))
        << "the windows keep their frames, as after every run";
}

// A document it refuses, and standard input, which it could not save to.
TEST(DesignCommandTest, ADocumentItCannotEditEndsWithStatusTwoAndWritesNothing) {
    TempFolder folder;
    WriteFile((folder / "bad.json").string(), R"({"container": {"class": "2D"}})");
    for (const auto& [design, complaint] :
        {std::pair<std::string, std::string>{"bad.json", "bad.json:1:"}, {"-", "standard input"}}) {
        CommandResult result =
            run(designCommand(folder, design + " --screenshot shot.png"), folder.path());
        EXPECT_EQ(result.status, 2) << design;
        EXPECT_TRUE(holds(result.err, complaint)) << result.err;
        EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"bad.json"}));
    }
}

}  // namespace
