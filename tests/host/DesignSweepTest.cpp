// Accepted means builds: designs drawn at random from the rules, edge values and marker words
// included, are each accepted, generated and compiled together (one translation unit a design);
// designs with one value drawn against its rule are each refused at that value's field.
// KORVALINT_SWEEP_DESIGNS sets how many designs (the suite draws a few dozen, fuzz/run a few
// hundred), KORVALINT_SWEEP_SEED the seed.
#include "HostTestSupport.h"

#include <AddOnLoader.h>
#include <DesignChecker.h>
#include <DesignReader.h>
#include <TraceRedirect.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace hosttest;

// An unset variable gives the fallback. A set one goes through atoi, so text that doesn't start
// with a number counts as 0.
int setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : fallback;
}

std::string jsonText(const std::string& text) {
    std::string quoted = "\"";
    // The bytes are read as unsigned because the bytes of a UTF-8 letter, 0xc3 for example, could
    // be negative as plain char and would then pass for control characters. As it is, they are
    // copied unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

// Only the corner is kept, since json() gives each slider the same size, 150 by 30. The properties
// are a list and not a map, so they are written in the order they were added.
struct DrawnComponent {
    std::string name;
    int left = 0;
    int top = 0;
    std::vector<std::pair<std::string, std::string>> properties;
    std::string drop;  // "[x, y]", or empty
};

struct DrawnDesign {
    std::string containerClass;
    std::string program;  // empty: the default
    int width = 0;
    int height = 0;
    std::vector<DrawnComponent> components;

    // Asks Design for the default name, so that the file included by the sweep's unit has the name
    // the generator chose when the document has no "program".
    std::string programName() const {
        return program.empty() ? Design::defaultProgram(containerClass) : program;
    }

    // Writes the document by hand instead of through DesignWriter, so an error in the writer can't
    // hide one in the reader. Text goes through jsonText; the numbers and the drop are already
    // valid JSON.
    std::string json() const {
        std::string text = "{\n  \"container\": { \"class\": " + jsonText(containerClass) +
                           ", \"frame\": [0, 0, " + std::to_string(width) + ", " +
                           std::to_string(height) + "] },\n";
        if (!program.empty())
            text += "  \"program\": " + jsonText(program) + ",\n";
        text += "  \"components\": [";
        for (std::size_t i = 0; i < components.size(); i++) {
            const DrawnComponent& c = components[i];
            text += std::string(i ? "," : "") +
                    "\n    { \"kind\": \"TSliderComponent\", \"name\": " + jsonText(c.name) +
                    ", \"frame\": [" + std::to_string(c.left) + ", " + std::to_string(c.top) +
                    ", " + std::to_string(c.left + 150) + ", " + std::to_string(c.top + 30) +
                    "], \"properties\": {";
            for (std::size_t j = 0; j < c.properties.size(); j++)
                text += std::string(j ? ", " : " ") + jsonText(c.properties[j].first) + ": " +
                        jsonText(c.properties[j].second);
            text += " }" + (c.drop.empty() ? "" : ", \"drop\": " + c.drop) + " }";
        }
        return text + "\n  ]\n}\n";
    }
};

// Draws designs whose every value follows the rules.
class DesignDrawer {
public:
    // The same seed gives the same designs. The draws take the generator's output modulo a count
    // and not through the standard distributions, whose results may differ between library
    // implementations.
    explicit DesignDrawer(unsigned seed) : random_(seed) {}

    // A design of one to four sliders.
    DrawnDesign draw() {
        // Names and message codes need to be unique within one design, so both sets start empty.
        // serial_ keeps counting, because all the designs are compiled side by side and their
        // classes and programs should stay apart.
        used_.clear();
        codes_.clear();
        DrawnDesign design;
        // For example TVolumeView0, then a program such as mainProg1: both kinds of name draw from
        // the same counter.
        design.containerClass = "T" + pick(kWords) + "View" + std::to_string(serial_++);
        if (chance(2))
            design.program = pick(kWords) + "Prog" + std::to_string(serial_++);
        // Drops stay on the virtual desktop's screen, where the design window stands at 20, 40.
        design.width = pickOf<int>({1, 50, 320, 1000});
        design.height = pickOf<int>({1, 40, 200, 700});
        const int count = 1 + static_cast<int>(random_() % 4);
        for (int i = 0; i < count; i++)
            design.components.push_back(component(design.width, design.height));
        return design;
    }

private:
    // Words that sit close to C++ keywords, preprocessor directives, library functions or
    // generated method names. They are legal as parts of an identifier, and would expose a
    // generator that replaces text by searching for it.
    static inline const std::vector<std::string> kWords = {"Volume", "defaut", "classic",
        "switchboard", "BViewer", "publicity", "ifndef", "define_", "Attached", "x", "_low", "a1",
        "Received", "index", "time", "main", "exit", "printf"};
    // Labels that must survive as plain data in a C++ string: code-like text, quotes, a backslash,
    // line breaks, control bytes, UTF-8 and printf directives. The empty label is legal too.
    static inline const std::vector<std::string> kLabels = {"", "Volume",
        "::AttachedToWindow { BView", "::MessageReceived switch defaut",
        "#ifndef #define class public:", "{ } ;", "say \"hi\"", "back\\slash", "line\nend",
        "tab\there", "\x01\x1f\x7f", "Lautst\xc3\xa4rke", "defaut", "BView", "%s %d"};

    // True about once in `inverse` draws, so chance(2) is an even toss and !chance(3) holds about
    // two times in three.
    bool chance(int inverse) { return random_() % inverse == 0; }
    std::string pick(const std::vector<std::string>& list) { return list[random_() % list.size()]; }
    template <typename T> T pickOf(std::initializer_list<T> list) {
        return *(list.begin() + random_() % list.size());
    }

    std::string uniqueName() {
        for (;;) {
            std::string name = pick(kWords);
            if (!chance(3))
                name += std::to_string(random_() % 100);
            // The ARect form is reserved along with the name, because the generated code declares
            // a rectangle called ARect plus the component's name, and another component could
            // otherwise be drawn with just that name. The bare word "x" is turned down, though "x"
            // with a number is allowed.
            if (name != "x" && used_.insert(name).second && used_.insert("ARect" + name).second)
                return name;
        }
    }

    // A message whose code (its last four characters) no other message of the design has.
    std::string message() {
        for (;;) {
            std::string code;
            for (int i = 0; i < 4; i++)
                code += static_cast<char>('A' + random_() % 26);
            // A code that was used before is drawn again. One that passes stays reserved even if
            // the whole text is then rejected below.
            if (!codes_.insert(code).second)
                continue;
            // Either the bare code, such as QXZA, or a longer name that ends in it, such as
            // MSG_VOLQXZA. The text also goes into used_, so a message can't share its name with a
            // component; on a clash the function starts over with a fresh code.
            std::string text = chance(4) ? code : "MSG_" + pick({"VOL", "PAN_", "X9"}) + code;
            return used_.insert(text).second ? text : message();
        }
    }

    // A braced list of literals picks this overload, since the vector one would need a conversion.
    // The named tables go to the other.
    std::string pick(std::initializer_list<const char*> list) {
        return *(list.begin() + random_() % list.size());
    }

    // Takes each name with even odds, in table order, and draws a separator for each joint, so
    // spacing such as "A|B  |  C" is covered. If nothing was taken, one name is drawn, because an
    // empty ResizingMode is among the refused values.
    std::string names(const std::vector<const char*>& table) {
        std::string text;
        for (const char* name : table) {
            if (chance(2))
                text += (text.empty() ? "" : pick({" | ", "|", "  |  "})) + std::string(name);
        }
        return text.empty() ? table[random_() % table.size()] : text;
    }

    std::string limits(std::string* maximum) {
        std::vector<int64_t> values = {INT32_MIN, -100, -1, 0, 1, 100, INT32_MAX};
        int64_t low = values[random_() % values.size()];
        int64_t high = values[random_() % values.size()];
        // The swap keeps the minimum at or below the maximum. Both may be the same value, so a
        // range of a single number is drawn as well.
        if (low > high)
            std::swap(low, high);
        *maximum = std::to_string(high);
        return std::to_string(low);
    }

    DrawnComponent component(int width, int height) {
        DrawnComponent drawn;
        drawn.name = uniqueName();
        auto add = [&](const char* key, const std::string& value) {
            drawn.properties.emplace_back(key, value);
        };
        add("Label", pick(kLabels));
        if (chance(2)) {
            std::string maximum;
            // The two limits are added together or not at all, so a drawn minimum is not set
            // against a default maximum. limits() fills `maximum`, so this call must come before
            // the line that adds it.
            add("Minimum", limits(&maximum));
            add("Maximum", maximum);
        }
        if (chance(2))
            add("ThumbType", pick({"B_BLOCK_THUMB", "B_TRIANGLE_THUMB"}));
        if (!chance(3))
            add("Message", message());
        if (chance(2))
            add("ResizingMode", names({"B_FOLLOW_LEFT", "B_FOLLOW_TOP", "B_FOLLOW_RIGHT",
                                    "B_FOLLOW_LEFT_RIGHT", "B_FOLLOW_H_CENTER", "B_FOLLOW_BOTTOM",
                                    "B_FOLLOW_TOP_BOTTOM", "B_FOLLOW_V_CENTER", "B_FOLLOW_NONE",
                                    "B_FOLLOW_ALL_SIDES", "B_FOLLOW_ALL"}));
        if (chance(2))
            add("Flags", names({"B_WILL_DRAW", "B_NAVIGABLE", "B_FRAME_EVENTS",
                             "B_FULL_UPDATE_ON_RESIZE", "B_PULSE_NEEDED", "B_NAVIGABLE_JUMP",
                             "B_SUBPIXEL_PRECISE", "B_DRAW_ON_CHILDREN", "B_INPUT_METHOD_AWARE"}));
        if (chance(3))
            add("Left", pick({"0", "-1000000", "5.5", "1e1", "-0.25"}));
        if (chance(3))
            add("Top", pick({"0", "-1000000", "2.75", "1E1"}));
        // The new name is the component's own plus N, which uniqueName() can't produce since no
        // word ends in N. It is reserved so that a later message doesn't take it.
        if (chance(4)) {
            add("Name", drawn.name + "N");
            used_.insert(drawn.name + "N");
        }
        // The corner may lie on the far edge itself, and the slider may reach beyond the
        // container. The sweep accepts the warnings this can bring.
        drawn.left = static_cast<int>(random_() % (width + 1));
        drawn.top = static_cast<int>(random_() % (height + 1));
        // A drag presses the slider (150 x 30) at its left, half-way down: that point must lie
        // in the container, and the frame edits above could move it.
        const bool pressable =
            drawn.left + 4 <= width && drawn.top + 15 <= height &&
            std::none_of(drawn.properties.begin(), drawn.properties.end(),
                [](const auto& edit) { return edit.first == "Left" || edit.first == "Top"; });
        // With a width of 50, a slider at left 46 is pressed at 50 and may get a drop; at 47 it
        // would be pressed at 51 and gets none. The drop itself may be any point of the container,
        // edges included. This has to follow the properties, since a Left or Top among them rules
        // a drop out.
        if (pressable && chance(2))
            drawn.drop = "[" + std::to_string(random_() % (width + 1)) + ", " +
                         std::to_string(random_() % (height + 1)) + "]";
        return drawn;
    }

    // One generator feeds all the draws, so adding or removing a draw anywhere changes everything
    // drawn after it for the same seed.
    std::mt19937 random_;
    std::set<std::string> used_;
    std::set<std::string> codes_;
    int serial_ = 0;
};

// Values that break one rule each, by the property they are drawn for.
struct BadValue {
    const char* property;
    const char* value;
};

// Several sit just past a limit: 2147483648 is one more than a 32-bit integer holds, 1e39 exceeds
// the largest float, and 1000001 is one beyond the size of the drawn -1000000. Others are nearly
// right, such as a trailing "|" or a leading zero. The values are written as they stand, so the
// one with a line feed also tests the escaping.
const BadValue kBadValues[] = {{"Minimum", "low"}, {"Minimum", "2147483648"}, {"Minimum", "08"},
    {"Maximum", "1.5"}, {"Maximum", ""}, {"ThumbType", "B_ROUND_THUMB"}, {"Message", "GO"},
    {"Message", "MSG VOL"}, {"Message", "msg_volume"}, {"Message", "B_QUIT_REQUESTED"},
    {"Message", "NULL"}, {"Message", "MSG_A\nsystem(0);"}, {"ResizingMode", "B_FOLLOW_EVERYTHING"},
    {"ResizingMode", ""}, {"Flags", "B_PULSE"}, {"Flags", "B_WILL_DRAW |"},
    {"Name", "my volume"}, {"Name", "int"}, {"Name", "Frame"}, {"Name", "BSlider"},
    {"Name", "B_FOLLOW_ALL"}, {"Name", "B_BLOCK_THUMB"}, {"Name", "B_OK"},
    {"Name", "__vol"}, {"Left", "1e39"}, {"Left", "inf"}, {"Top", "0x10"}, {"Right", "1000001"},
    {"Bottom", "nan"}};

class DesignSweepTest : public testing::Test {
protected:
    std::vector<DesignProblem> problemsOf(const std::string& text) {
        DesignReader document = DesignReader::fromText(text, "design.json");
        // A named object, so that it lasts until the check has returned its problems; a temporary
        // would be gone before the next statement.
        TraceRedirect discarded("");
        return DesignChecker(document, loader_).problems();
    }

    // Looks for add-ons in the folder that holds the built slider. The loader belongs to the
    // fixture, so one test checks all its designs with the same loader.
    AddOnLoader loader_{std::vector<fs::path>{fs::path(SLIDER_ADDON_PATH).parent_path()}};
    const unsigned seed_ = static_cast<unsigned>(setting("KORVALINT_SWEEP_SEED", 14));
    const int designs_ = setting("KORVALINT_SWEEP_DESIGNS", 30);
};

TEST_F(DesignSweepTest, EveryDrawnDesignIsAcceptedAndBuilds) {
    TempFolder folder;
    DesignDrawer drawer(seed_);
    std::string units;
    for (int i = 0; i < designs_; i++) {
        const DrawnDesign design = drawer.draw();
        const std::string text = design.json();
        const std::vector<DesignProblem> problems = problemsOf(text);
        // A warning is allowed, an error is not: drawn sliders may hang over the edge or be moved
        // far away by Left or Top.
        for (const DesignProblem& problem : problems)
            EXPECT_TRUE(problem.warning) << text << problem.why;
        const std::string project = "d" + std::to_string(i);
        WriteFile(folder / (project + ".json"), text);
        CommandResult generated =
            run(korvalint("generate " + project + ".json --out " + project), folder.path());
        // Stops at the first design that isn't generated, since its unit would have nothing to
        // include.
        ASSERT_EQ(generated.status, 0) << text << generated.err;
        // Including both sources makes the view and the program one translation unit, so a clash
        // between their names shows up as well.
        WriteFile(folder / project / "unit.cpp", "#include \"" + design.containerClass +
                                                     ".cpp\"\n#include \"" + design.programName() +
                                                     "App.cpp\"\n");
        units += " " + project + "/unit.check";
    }
    // The generated makefile's compiler flags, every unit compiled in one parallel make.
    const unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    // With -fsyntax-only the compiler checks the code but writes no file, so the .check targets
    // don't come into being and each unit is compiled whenever make runs.
    WriteFile(folder / "Makefile",
        "CXXFLAGS = -std=c++20 -Wall -Wno-multichar $(shell pkg-config --cflags korvalint-kit)\n"
        "all:" +
            units + "\n%.check: %.cpp\n\t$(CXX) $(CXXFLAGS) -fsyntax-only $<\n");
    // With -k, make goes on after a unit that fails, so one run reports the errors of all of them.
    // The job count was clamped because hardware_concurrency may return 0, which becomes 1 here.
    CommandResult built = run(std::string("PKG_CONFIG_PATH='") + KORVALINT_PKGCONFIG_DIR +
                                  "' make -k -j" + std::to_string(jobs),
        folder.path());
    EXPECT_EQ(built.status, 0) << built.err;
}

TEST_F(DesignSweepTest, EveryValueDrawnAgainstItsRuleIsRefusedAtItsField) {
    DesignDrawer drawer(seed_ + 1);
    // The choice of bad values has a generator of its own, apart from the drawer's, so picking one
    // doesn't disturb the designs drawn afterwards.
    std::mt19937 random(seed_);
    for (int i = 0; i < designs_; i++) {
        DrawnDesign design = drawer.draw();
        const BadValue& bad = kBadValues[random() % std::size(kBadValues)];
        auto& properties = design.components[0].properties;
        // A property drawn earlier under the same name must go first, or the document would hold
        // the key twice and the good value could compete with the bad one.
        properties.erase(std::remove_if(properties.begin(), properties.end(),
                             [&](const auto& edit) { return edit.first == bad.property; }),
            properties.end());
        // Any place from the front to just past the last property is possible, hence the size plus
        // one. It is counted after the removal above.
        properties.emplace(
            properties.begin() + random() % (properties.size() + 1), bad.property, bad.value);
        const std::string text = design.json();
        // Written as a JSON Pointer, the form in which a problem's place is compared below. The
        // bad value goes into the first component, which each design has.
        const std::string field = std::string("/components/0/properties/") + bad.property;
        std::vector<DesignProblem> problems = problemsOf(text);
        bool refusedThere = false;
        // Other problems may turn up beside it, for instance when one limit is missing or
        // unreadable. What counts is at least one error, not a mere warning, at exactly this
        // field.
        for (const DesignProblem& problem : problems)
            refusedThere = refusedThere || (!problem.warning && problem.at.to_string() == field);
        EXPECT_TRUE(refusedThere) << bad.property << " = " << jsonText(bad.value) << "\n" << text;
    }
}

}  // namespace
