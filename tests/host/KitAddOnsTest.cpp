// The kit's controls as add-ons the host loads by default: each kind's table holds its
// properties to their rules, its generated lines build the control, and a project with one of
// each builds and runs.
#include "HostTestSupport.h"

#include <regex>
#include <string>
#include <vector>

namespace {

using namespace hosttest;

// Builds small JSON designs, runs the command's check and generate on them in fresh folders, and
// looks for expected pieces in the messages and the generated sources. The table of kinds drives
// most of it: each row supplies the edits to accept, the code they must give, and one edit to
// refuse with its reason. The parameterised tests take one row at a time, while the last test puts
// all rows into a single project, builds it and runs it. The remaining tests cover clashes between
// names and messages, and defaults that one row cannot show.
std::string design(const std::string& components) {
    return "{\n  \"container\": { \"class\": \"TPanelView\", \"frame\": [0, 0, 400, 300] },\n"
           "  \"program\": \"Panel\",\n  \"components\": [\n    " +
           components + "\n  ]\n}\n";
}

// `properties` is the inside of a JSON object and may be empty; nothing is escaped here. The
// control is always 140 wide and 20 high: top 40 gives the frame [10, 40, 150, 60].
std::string component(const char* kind, const char* name, int top, const std::string& properties) {
    return std::string("{ \"kind\": \"") + kind + "\", \"name\": \"" + name +
           "\", \"frame\": [10, " + std::to_string(top) + ", 150, " + std::to_string(top + 20) +
           "], \"properties\": { " + properties + " } }";
}

// One row of the table. `generated` and `reason` are searched for as pieces of a longer text, so
// they may begin or end in the middle of a line. `refused` replaces the accepted edits and is not
// added to them.
struct KitKind {
    const char* kind;
    std::string properties;  // accepted edits
    std::string generated;   // the construction they give, in the container's source
    std::string refused;     // an edit the table refuses
    std::string reason;      // check's line for it, after the design's name
    // Where the generated rectangle starts: the design's frame, or the container's top.
    const char* rectangle = "\tBRect ARectOK(10.000000,10.000000,150.000000,";
};

// The last test puts every row into one design, so a new row needs messages that no other row
// sends. In the raw strings \n stays two characters until the JSON is read, and only then
// separates items. The list's final newline adds no empty third item. The menu bar is the one row
// with its own rectangle: it starts at the container's top left and spans its width of 400,
// whatever its frame says. Its Ctrl+c becomes 'C', and Ctrl+o clashes with Ctrl+O, so the letter's
// case does not count.
const std::vector<KitKind> kKinds = {
    {"TButtonComponent", R"("Label": "Go", "Message": "MSG_GO")",
        "\tOK = new BButton(ARectOK,\"OK\",\"Go\",new BMessage(MSG_GO),", R"("Message": "go")",
        "Message: \"go\" is shorter than four characters"},
    {"TCheckBoxComponent", R"("Label": "Agree", "Message": "MSG_AGREE", "Value": "1")",
        "new BMessage(MSG_AGREE),B_FOLLOW_LEFT | B_FOLLOW_TOP,B_WILL_DRAW | B_NAVIGABLE | "
        "B_FRAME_EVENTS);\n\tOK->SetValue(1);\n",
        R"("Value": "2")", "Value: \"2\" is not"},
    {"TRadioButtonComponent", R"("Label": "Low", "Message": "MSG_LOW", "Value": "1")",
        "\tOK = new BRadioButton(ARectOK,\"OK\",\"Low\",new BMessage(MSG_LOW),",
        R"("Value": "B_CONTROL_ON")", "Value: \"B_CONTROL_ON\" is not"},
    {"TTextControlComponent",
        R"("Label": "Name", "Text": "Ann \"A\"", "Message": "MSG_NAME", "Divider": "60")",
        "\tOK = new BTextControl(ARectOK,\"OK\",\"Name\",\"Ann \\\"A\\\"\",new "
        "BMessage(MSG_NAME),",
        R"("Divider": "wide")", "Divider: \"wide\" is not"},
    {"TStringViewComponent", R"("Text": "Hello", "Alignment": "B_ALIGN_RIGHT")",
        "\tOK = new BStringView(ARectOK,\"OK\",\"Hello\",B_FOLLOW_LEFT | "
        "B_FOLLOW_TOP,B_WILL_DRAW);\n\tOK->SetAlignment(B_ALIGN_RIGHT);\n",
        R"("Alignment": "B_ALIGN_MIDDLE")",
        "Alignment: \"B_ALIGN_MIDDLE\" is not one of B_ALIGN_LEFT, B_ALIGN_CENTER, B_ALIGN_RIGHT"},
    {"TBoxComponent", R"("Label": "Options", "Border": "B_PLAIN_BORDER")",
        "\tOK = new BBox(ARectOK,\"OK\",B_FOLLOW_LEFT | B_FOLLOW_TOP,B_WILL_DRAW | "
        "B_FRAME_EVENTS | B_NAVIGABLE_JUMP,B_PLAIN_BORDER);\n\tOK->SetLabel(\"Options\");\n",
        R"("Border": "B_ROUND_BORDER")",
        "Border: \"B_ROUND_BORDER\" is not one of B_FANCY_BORDER, B_PLAIN_BORDER, B_NO_BORDER"},
    {"TListViewComponent",
        R"("Items": "One\n\"Two\"\n", "Message": "MSG_PICK", "SelectionType": "B_MULTIPLE_SELECTION_LIST")",
        "\tOK = new BListView(ARectOK,\"OK\",B_MULTIPLE_SELECTION_LIST,B_FOLLOW_LEFT | "
        "B_FOLLOW_TOP,B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);\n"
        "\tOK->SetSelectionMessage(new BMessage(MSG_PICK));\n"
        "\tAItemsOK.emplace_back(new BStringItem(\"One\"));\n\tOK->AddItem(AItemsOK.back().get());\n"
        "\tAItemsOK.emplace_back(new BStringItem(\"\\\"Two\\\"\"));\n"
        "\tOK->AddItem(AItemsOK.back().get());\n"
        "\tAddChild(new BScrollView(\"OKScroll\",OK,B_FOLLOW_LEFT | B_FOLLOW_TOP,0,false,true));\n",
        R"("SelectionType": "B_LIST")",
        "SelectionType: \"B_LIST\" is not one of B_SINGLE_SELECTION_LIST, "
        "B_MULTIPLE_SELECTION_LIST"},
    {"TMenuFieldComponent", R"("Label": "Size", "Items": "Small\nLarge", "Message": "MSG_SIZE")",
        "\tOK = new BMenuField(ARectOK,\"OK\",\"Size\",new BPopUpMenu(\"\"),B_FOLLOW_LEFT | "
        "B_FOLLOW_TOP,B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);\n"
        "\tOK->Menu()->AddItem(new BMenuItem(\"Small\",new BMessage(MSG_SIZE)));\n"
        "\tOK->Menu()->AddItem(new BMenuItem(\"Large\",new BMessage(MSG_SIZE)));\n"
        "\tOK->Menu()->ItemAt(0)->SetMarked(true);\n\tAddChild(OK);\n",
        R"("Message": "size")", "Message: \"size\" is not written in capitals"},
    {"TMenuBarComponent",
        R"("Menus": "File\n  Open = MSG_OPEN Ctrl+O\n  -\n  Quit = MSG_QUIT Shift+Ctrl+Q\nEdit\n  Copy = MSG_COPY Ctrl+c")",
        "\tOK = new BMenuBar(ARectOK,\"OK\",B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);\n"
        "\tOK->SetFlags(B_WILL_DRAW);\n\tOK->AddItem(new BMenu(\"File\"));\n"
        "\tOK->SubmenuAt(0)->AddItem(new BMenuItem(\"Open\",new BMessage(MSG_OPEN),'O'));\n"
        "\tOK->SubmenuAt(0)->AddSeparatorItem();\n"
        "\tOK->SubmenuAt(0)->AddItem(new BMenuItem(\"Quit\",new BMessage(MSG_QUIT),'Q',"
        "B_SHIFT_KEY));\n\tOK->AddItem(new BMenu(\"Edit\"));\n"
        "\tOK->SubmenuAt(1)->AddItem(new BMenuItem(\"Copy\",new BMessage(MSG_COPY),'C'));\n"
        "\tAddChild(OK);\n",
        R"("Menus": "File\n  Open = MSG_OPEN Ctrl+O\n  Save = MSG_SAVE Ctrl+o")",
        "Menus: \"Save\" has the shortcut Ctrl+O of \"Open\"",
        "\tBRect ARectOK(0.000000,0.000000,400.000000,"},
};

class KitKindTest : public testing::TestWithParam<KitKind> {};

// The two designs differ only in their properties, so the refusal can come from nothing else.
// Status 2 sets a refused design apart from the status 1 of a generation that fails.
TEST_P(KitKindTest, CheckRefusesWhatTheTableRefusesAndAcceptsTheRest) {
    TempFolder folder;
    WriteFile(
        folder / "good.json", design(component(GetParam().kind, "OK", 10, GetParam().properties)));
    WriteFile(
        folder / "bad.json", design(component(GetParam().kind, "OK", 10, GetParam().refused)));
    CommandResult good = run(korvalint("check good.json"), folder.path());
    EXPECT_EQ(good.status, 0) << good.err;
    CommandResult bad = run(korvalint("check bad.json"), folder.path());
    EXPECT_EQ(bad.status, 2);
    // Only the row's piece is compared, which leaves the design's name and the path before it
    // free.
    EXPECT_TRUE(holds(bad.err, GetParam().reason)) << bad.err;
}

TEST_P(KitKindTest, GenerateWritesTheConstructionFromTheProperties) {
    TempFolder folder;
    WriteFile(folder / "design.json",
        design(component(GetParam().kind, "OK", 10, GetParam().properties)));
    CommandResult generated = run(korvalint("generate design.json --out panel"), folder.path());
    // Fatal, because without a generated project there is no source to read below.
    ASSERT_EQ(generated.status, 0) << generated.err;
    const std::string source = ReadFile(folder / "panel" / "TPanelView.cpp");
    // The piece stops after the right edge, so the bottom edge is left untested.
    EXPECT_TRUE(holds(source, GetParam().rectangle)) << source;
    EXPECT_TRUE(holds(source, GetParam().generated)) << source;
}

// The kind becomes the test's name, so each may appear only once in the table.
INSTANTIATE_TEST_SUITE_P(KitAddOns, KitKindTest, testing::ValuesIn(kKinds),
    [](const testing::TestParamInfo<KitKind>& info) { return std::string(info.param.kind); });

TEST(KitAddOnsTest, EachMessageOfAMenuBarGetsItsConstantAndCaseAndKeepsItsOwnCode) {
    TempFolder folder;
    // Two clashes are prepared: MSG_OPEN and MSG_REOPEN both end in OPEN and get the same
    // four-letter code, and the button below sends MSG_COPY, which the bar sends already.
    const std::string bar = component("TMenuBarComponent", "Bar", 0,
        R"("Menus": "File\n  Open = MSG_OPEN Ctrl+O\n  Reopen = MSG_REOPEN\nEdit\n  Copy = MSG_COPY")");
    WriteFile(folder / "clash.json",
        design(bar + ",\n    " + component("TButtonComponent", "Copy", 40, R"("Message": "MSG_COPY")")));
    // Both problems are expected from this single run, so check must not stop at the first one.
    CommandResult clash = run(korvalint("check clash.json"), folder.path());
    EXPECT_EQ(clash.status, 2);
    EXPECT_TRUE(holds(clash.err, "\"MSG_REOPEN\" gets the code 'OPEN', as \"MSG_OPEN\" of "
                                 "components[0] (Bar) does"))
        << clash.err;
    EXPECT_TRUE(holds(clash.err, "components[1].properties.Message: components[0] (Bar) sends "
                                 "\"MSG_COPY\" too"))
        << clash.err;

    // The same bar without Reopen and without the button, so each message has its own code and one
    // sender.
    WriteFile(folder / "design.json",
        design(component("TMenuBarComponent", "Bar", 0,
            R"("Menus": "File\n  Open = MSG_OPEN Ctrl+O\nEdit\n  Copy = MSG_COPY")")));
    CommandResult generated = run(korvalint("generate design.json --out panel"), folder.path());
    ASSERT_EQ(generated.status, 0) << generated.err;
    const std::string header = ReadFile(folder / "panel" / "TPanelView.h");
    const std::string source = ReadFile(folder / "panel" / "TPanelView.cpp");
    for (const char* constant : {"#define MSG_OPEN 'OPEN'\n", "#define MSG_COPY 'COPY'\n"})
        EXPECT_TRUE(holds(header, constant)) << header;
    // The last piece spans three lines and so tests order as well: both submenus get their target
    // before the base class is called.
    for (const char* line : {"\tcase MSG_OPEN:\n", "\tcase MSG_COPY:\n",
             "\tBar->SubmenuAt(0)->SetTargetForItems(this);\n"
             "\tBar->SubmenuAt(1)->SetTargetForItems(this);\n\tBView::AttachedToWindow();"})
        EXPECT_TRUE(holds(source, line)) << source;
}

TEST(KitAddOnsTest, ATextControlsDividerIsTheKitsUntilTheDesignGivesOne) {
    TempFolder folder;
    // The flag tells whether the source should set the divider.
    for (const auto& [properties, setter] : std::vector<std::pair<std::string, bool>>{
             {R"("Label": "Name")", false}, {R"("Label": "Name", "Divider": "60")", true}}) {
        WriteFile(folder / "design.json",
            design(component("TTextControlComponent", "OK", 10, properties)));
        // Both rounds write into the same panel folder, hence --force for the second, whose design
        // has changed.
        CommandResult generated =
            run(korvalint("generate design.json --out panel --force"), folder.path());
        ASSERT_EQ(generated.status, 0) << generated.err;
        const std::string source = ReadFile(folder / "panel" / "TPanelView.cpp");
        EXPECT_EQ(holds(source, "\tOK->SetDivider(60);\n"), setter) << source;
        // The line above looks for the value 60 only. This one shows that without a Divider no
        // setter is written at all, whatever its value.
        EXPECT_EQ(holds(source, "SetDivider"), setter) << source;
    }
}

TEST(KitAddOnsTest, NoComponentTakesTheNameOfAListsRectangleOrItems) {
    TempFolder folder;
    // A list named Devices makes the generated members ARectDevices and AItemsDevices, so a button
    // of either name would declare the same name twice in the container.
    for (const auto& [name, what] : std::vector<std::pair<std::string, std::string>>{
             {"ARectDevices", "the rectangle"}, {"AItemsDevices", "the items"}}) {
        WriteFile(folder / "design.json",
            design(component("TListViewComponent", "Devices", 10, R"("Items": "One")") +
                   ",\n    " + component("TButtonComponent", name.c_str(), 40, "")));
        CommandResult checked = run(korvalint("check design.json"), folder.path());
        EXPECT_EQ(checked.status, 2);
        // The message must name the later component as the one at fault and the list,
        // components[0], as the owner of the name.
        EXPECT_TRUE(holds(checked.err, "components[1].name: \"" + name + "\" is the name of " +
                                           what + " of components[0] (Devices)"))
            << checked.err;
    }
}

TEST(KitAddOnsTest, TheyAreListedByDefault) {
    TempFolder folder;
    CommandResult listed = run(korvalint("add-ons"), folder.path());
    ASSERT_EQ(listed.status, 0) << listed.err;
    // The spaces after "kind:" may vary in number, and the newline keeps a kind from matching the
    // beginning of a longer one.
    for (const KitKind& kind : kKinds)
        EXPECT_TRUE(
            std::regex_search(listed.out, std::regex(std::string("kind: +") + kind.kind + "\n")))
            << listed.out;
}

TEST(KitAddOnsTest, AProjectWithOneOfEachKindBuildsAndShowsThem) {
    TempFolder folder;
    std::string components;
    int top = 10;
    for (const KitKind& kind : kKinds) {
        // Drops the leading T and keeps six characters: TCheckBoxComponent gives CheckB,
        // TBoxComponent gives BoxCom. The names must stay distinct, and the expected output below
        // is written with them.
        const std::string name = std::string(kind.kind).substr(1, 6);
        components += (components.empty() ? "" : ",\n    ") +
                      component(kind.kind, name.c_str(), top, kind.properties);
        // Controls 20 high at steps of 30 leave gaps of 10. The ninth starts at 250 and ends at
        // 270, inside the container's height of 300.
        top += 30;
    }
    WriteFile(folder / "design.json", design(components));
    CommandResult generated = run(korvalint("generate design.json --out panel"), folder.path());
    ASSERT_EQ(generated.status, 0) << generated.err;
    // If make fails, its result is returned in place of the program's, so the status check below
    // covers the build too.
    CommandResult program = buildAndRun(folder / "panel", "Panel");
    EXPECT_EQ(program.status, 0) << program.err;
    // The list view is indented because it is a child of its scroll view, ListViScroll. The menu
    // bar shows at 0, 0 with width 400 although its frame in the design starts at [10, 250].
    for (const char* shown :
        {"BButton \"Button\"", "BCheckBox \"CheckB\"", "BRadioButton \"RadioB\"",
            "BTextControl \"TextCo\"", "BStringView \"String\"", "BBox \"BoxCom\"",
            "BScrollView \"ListViScroll\"", "  BListView \"ListVi\"", "BMenuField \"MenuFi\"",
            "BMenuBar \"MenuBa\" BRect(0, 0, 400, "})
        EXPECT_TRUE(holds(program.out, shown)) << program.out;
}

}  // namespace
