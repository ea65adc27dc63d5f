// A design of more components than the design window's queue holds messages: every component
// still gets the edits the design gives it.
#include "HostTestSupport.h"

#include <string>

namespace {

using namespace hosttest;

// Writes one design of 450 sliders, generates it in a single run and searches the generated source
// for what each slider must have received: its label and message in the constructor call, and its
// SetTarget line. Names count from 1000, so each has four digits and none can match as part of
// another.
TEST(ManyComponentsTest, EverySliderOfADesignLargerThanTheWindowsQueueGetsItsEdits) {
    const int count = 450;
    std::string components;
    for (int i = 0; i < count; i++) {
        // Rows lie 40 apart: slider 0 is S1000 at top 10 and slider 449 is S1449 at top 17970,
        // inside the container's height of 20 + 40 * 450 = 18020.
        const std::string top = std::to_string(10 + 40 * i), n = std::to_string(1000 + i);
        components +=
            std::string(i ? ",\n" : "") + "{\"kind\": \"TSliderComponent\", \"name\": \"S" + n +
            "\", \"frame\": [10, " + top + ", 210, " + top + "], \"properties\": {\"Label\": \"L" +
            n + "\", \"Message\": \"M" + n + "\"}}";
    }
    TempFolder folder;
    WriteFile(folder / "design.json",
        "{\"container\": {\"class\": \"TManyView\", \"frame\": [0, 0, 400, " +
            std::to_string(20 + 40 * count) + "]},\n\"components\": [\n" + components + "]}\n");
    CommandResult generated = run(korvalint("generate design.json --out out"), folder.path());
    ASSERT_EQ(generated.status, 0) << generated.err;
    const std::string source = ReadFile(folder / "out" / "TManyView.cpp");
    for (int i = 0; i < count; i++) {
        const std::string n = std::to_string(1000 + i);
        EXPECT_TRUE(holds(source, "\"S" + n + "\",\"L" + n + "\",new BMessage(M" + n + ")"))
            << "S" << n;
        EXPECT_TRUE(holds(source, "S" + n + "->SetTarget(this);")) << "S" << n;
    }
}

}  // namespace
