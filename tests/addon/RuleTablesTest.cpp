// The rule tables agree with what they describe: the kit's headers name the classes and view
// members the tables list, and the design format's documentation gives every rule as written.
#include <SliderProperties.h>

#include <TempDir.h>
#include <ValueRules.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The documentation with its line ends as blanks, so that a wrapped list reads as one line.
std::string Documentation() {
    std::string text = ReadFile(fs::path(KORVALINT_SOURCE_DIR) / "docs" / "design-format.md");
    for (char& c : text) {
        if (c == '\n')
            c = ' ';
    }
    return text;
}

std::vector<std::string> KitHeaders() {
    std::vector<std::string> texts;
    for (const auto& entry :
        fs::recursive_directory_iterator(fs::path(KORVALINT_SOURCE_DIR) / "kit")) {
        if (entry.path().extension() == ".h")
            texts.push_back(ReadFile(entry.path()));
    }
    return texts;
}

// The member functions declared in the body of `className` in the kit's headers.
std::set<std::string> MembersOf(const std::string& className) {
    std::set<std::string> members;
    const std::regex head("\nclass " + className + "\\b[^;{]*\\{");
    const std::regex function("[ ~*&]([A-Z][A-Za-z]*)\\(");
    for (const std::string& text : KitHeaders()) {
        std::smatch found;
        if (!std::regex_search(text, found, head))
            continue;
        const std::size_t start = found.position(0) + found.length(0);
        const std::string body = text.substr(start, text.find("\n};", start) - start);
        for (auto it = std::sregex_iterator(body.begin(), body.end(), function);
             it != std::sregex_iterator(); ++it) {
            // A class name before "(" builds a default argument; it is no member.
            const std::vector<std::string>& classes = TValueRules::KitClasses();
            if (std::find(classes.begin(), classes.end(), (*it)[1]) == classes.end())
                members.insert((*it)[1]);
        }
    }
    return members;
}

std::set<std::string> ClassesTheKitDefines() {
    std::set<std::string> defined;
    const std::regex definition("\nclass (B[A-Za-z]+)\\b[^;]*\\{");
    for (const std::string& text : KitHeaders()) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), definition);
             it != std::sregex_iterator(); ++it)
            defined.insert((*it)[1]);
    }
    return defined;
}

std::set<std::string> MembersAViewInherits() {
    std::set<std::string> declared = MembersOf("BView");
    std::set<std::string> handler = MembersOf("BHandler");
    declared.insert(handler.begin(), handler.end());
    return declared;
}

// The names (two letters or more) in backticks of the documentation's paragraph that begins with `opening`.
std::set<std::string> ExamplesAfter(const std::string& documentation, const std::string& opening) {
    const std::size_t start = documentation.find(opening);
    if (start == std::string::npos)
        return {};
    const std::string paragraph =
        documentation.substr(start, documentation.find("  ", start) - start);
    std::set<std::string> names;
    const std::regex quoted("`([A-Za-z]{2,})`");
    for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), quoted);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

// The lists the build reads from the headers are what the headers declare, and the rule refuses
// each of their names with its reason.
TEST(RuleTablesTest, TheRulesRefuseTheClassesAndViewMembersTheKitDeclares) {
    const std::set<std::string> classes = ClassesTheKitDefines();
    const std::set<std::string> members = MembersAViewInherits();
    const std::vector<std::string>& listedClasses = TValueRules::KitClasses();
    const std::vector<std::string>& listedMembers = TValueRules::ViewMembers();
    EXPECT_EQ(classes, std::set<std::string>(listedClasses.begin(), listedClasses.end()));
    EXPECT_EQ(members, std::set<std::string>(listedMembers.begin(), listedMembers.end()));
    for (const char* name : {"BView", "BWindow", "BSlider", "BTextControl", "BAlert"})
        EXPECT_EQ(classes.count(name), 1u) << name;
    for (const char* name : {"Draw", "AddChild", "MessageReceived", "Looper", "SetFlags"})
        EXPECT_EQ(members.count(name), 1u) << name;
    for (const std::string& name : classes)
        EXPECT_EQ(TValueRules::MemberNameProblem(name), "\"" + name + "\" is a class of the kit");
    for (const std::string& name : members)
        EXPECT_EQ(TValueRules::MemberNameProblem(name),
            "\"" + name + "\" is a member the view class inherits from BView");
}

TEST(RuleTablesTest, TheDesignFormatListsEveryRuleAsTheTablesHoldIt) {
    const std::string documentation = Documentation();
    for (const TPropertyEntry& entry : TSliderProperties::Table().Entries()) {
        const std::string rule = std::regex_replace(entry.RuleText(), std::regex("\\|"), "\\|");
        const std::string row = "| `" + entry.fName + "` | " + rule + " |";
        EXPECT_NE(documentation.find(row), std::string::npos) << row;
    }
    // The examples that the paragraph on the kit's names gives are refused by the rule.
    const std::set<std::string> examples = ExamplesAfter(
        documentation, "The build reads the classes of the kit and the members a view class");
    EXPECT_GE(examples.size(), 6u);
    for (const std::string& name : examples)
        EXPECT_NE(TValueRules::MemberNameProblem(name), "") << name;
}

}  // namespace
