// A design's "window" entry gives the program's window its title, look and flags; left out, or
// given as what it defaults to, the program is generated as it always was; check judges it with
// the rest of the design, and a saved design keeps it.
#include "HostTestSupport.h"

#include <DesignReader.h>
#include <DesignWriter.h>

#include <string>
#include <vector>

namespace {

using namespace hosttest;

// Splices `window` into the design as raw JSON, so a test can pass a malformed entry as easily as
// a good one. An empty string drops the whole "window" line, not just its value, which makes
// design("") the baseline without the entry.
std::string design(const std::string& window) {
    return "{\n  \"container\": { \"class\": \"TPanelView\", \"frame\": [0, 0, 400, 300] },\n"
           "  \"program\": \"Panel\",\n" +
           (window.empty() ? "" : "  \"window\": " + window + ",\n") + "  \"components\": []\n}\n";
}

// The application source generated from `window`.
std::string application(const fs::path& folder, const std::string& window) {
    // Each call writes over design.json and generates into the same panel folder, so one folder
    // serves many calls in turn and ends up holding the last call's program.
    WriteFile(folder / "design.json", design(window));
    CommandResult generated = run(korvalint("generate design.json --out panel --force"), folder);
    EXPECT_EQ(generated.status, 0) << generated.err;
    return ReadFile(folder / "panel" / "PanelApp.cpp");
}

TEST(WindowEntryTest, LeftOutOrGivenAsItsDefaultsTheWindowIsTheOneGeneratedBefore) {
    TempFolder folder;
    const std::string without = application(folder.path(), "");
    // The rectangle follows from the container's frame: a 400 by 300 view with the window's corner
    // at 100, 100 gives 100 + 400 = 500 and 100 + 300 = 400.
    EXPECT_TRUE(holds(without, "\t\t: BWindow(BRect(100, 100, 500, 400), \"Panel\", "
                               "B_TITLED_WINDOW,\n\t\t\tB_NOT_RESIZABLE | B_NOT_ZOOMABLE)\n"))
        << without;
    // The whole source is compared, so a difference anywhere in it fails, not just one in the
    // constructor.
    for (const char* same :
        {"{}", R"({ "title": "Panel" })",
            R"({ "title": "Panel", "look": "B_TITLED_WINDOW", "flags": ["B_NOT_RESIZABLE", "B_NOT_ZOOMABLE"] })"})
        EXPECT_EQ(application(folder.path(), same), without) << same;
}

TEST(WindowEntryTest, TheEntryGivesTheWindowsTitleLookAndFlags) {
    // The first case leaves the title out, so the program's name stands in for it. In the second,
    // the title is expected as C++ source: quotes are escaped, "@" is octal 100 and the "c" of
    // "class" octal 143, which the compiler turns back. Its empty flags array must give 0, not the
    // default flags.
    const struct {
        const char* window;
        const char* constructor;
    } cases[] = {
        {R"({ "look": "B_DOCUMENT_WINDOW", "flags": ["B_NOT_CLOSABLE", "B_NOT_MOVABLE"] })",
            "\"Panel\", B_DOCUMENT_WINDOW,\n\t\t\tB_NOT_CLOSABLE | B_NOT_MOVABLE)"},
        {R"({ "title": "Mail \"@PROGRAM@\" class", "flags": [] })",
            "\"Mail \\\"\\100PROGRAM\\100\\\" \\143lass\", B_TITLED_WINDOW,\n\t\t\t0)"},
    };
    TempFolder folder;
    // The order matters: the title case has to stay last, because its program is the one left in
    // the folder to be built and run below.
    for (const auto& each : cases) {
        const std::string source = application(folder.path(), each.window);
        EXPECT_TRUE(holds(source, std::string("BRect(100, 100, 500, 400), ") + each.constructor))
            << source;
    }
    // The last one's title as the program's window shows it.
    CommandResult program = buildAndRun(folder / "panel", "Panel");
    EXPECT_EQ(program.status, 0) << program.err;
    EXPECT_TRUE(holds(program.out, "BWindow \"Mail \"@PROGRAM@\" class\"")) << program.out;
}

TEST(WindowEntryTest, CheckRefusesWhatTheKitHasNoWindowFor) {
    // A refused design ends with status 2 and names the path of the fault, with array positions
    // counted from 0, so the repeated flag is reported at its second place, flags[1]. The last
    // case is accepted.
    const struct {
        const char* window;
        int status;
        const char* line;
    } cases[] = {
        {R"({ "look": "B_TITLED" })", 2,
            "window.look: \"B_TITLED\" is not one of B_TITLED_WINDOW, B_DOCUMENT_WINDOW, "
            "B_MODAL_WINDOW, B_FLOATING_WINDOW, B_BORDERED_WINDOW"},
        {R"({ "flags": ["B_NOT_ZOOMABLE", "B_RESIZABLE"] })", 2,
            "window.flags[1]: \"B_RESIZABLE\" is not one of B_NOT_MOVABLE, B_NOT_RESIZABLE"},
        {R"({ "flags": ["B_NOT_ZOOMABLE", "B_NOT_ZOOMABLE"] })", 2,
            "window.flags[1]: \"B_NOT_ZOOMABLE\" is given twice"},
        {R"({ "flags": "B_NOT_ZOOMABLE" })", 2,
            "window.flags: expected an array of flag names, found a string"},
        {R"({ "title": 7 })", 2, "window.title: expected a string, found a number"},
        {R"({ "feel": "B_NORMAL_WINDOW_FEEL" })", 2,
            "window.feel: unknown field; expected one of title, look, flags"},
        {R"({ "title": "", "look": "B_MODAL_WINDOW", "flags": ["B_QUIT_ON_WINDOW_CLOSE"] })", 0,
            ""},
    };
    TempFolder folder;
    for (const auto& each : cases) {
        WriteFile(folder / "design.json", design(each.window));
        CommandResult checked = run(korvalint("check design.json"), folder.path());
        EXPECT_EQ(checked.status, each.status) << each.window << checked.err;
        EXPECT_TRUE(holds(checked.err, each.line)) << each.window << checked.err;
    }
}

TEST(WindowEntryTest, AWrittenDesignKeepsItsWindow) {
    // The look is left out here, and the written text is expected to spell out its default beside
    // the two given fields.
    const std::string given = design(R"({ "title": "Mail", "flags": ["B_NOT_CLOSABLE"] })");
    const std::string written =
        DesignWriter::text(DesignReader::fromText(given, "a.json").design());
    EXPECT_TRUE(
        holds(written, "  \"window\": { \"title\": \"Mail\", \"look\": \"B_TITLED_WINDOW\", "
                       "\"flags\": [\"B_NOT_CLOSABLE\"] },\n"))
        << written;
    // Reading the written text and writing it again must change nothing, so repeated saves don't
    // drift.
    EXPECT_EQ(DesignWriter::text(DesignReader::fromText(written, "b.json").design()), written);
    // A design without the entry must not gain one filled with defaults when it is saved.
    EXPECT_FALSE(
        holds(DesignWriter::text(DesignReader::fromText(design(""), "c.json").design()), "window"));
}

}  // namespace
