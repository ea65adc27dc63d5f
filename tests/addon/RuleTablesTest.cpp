// The rule tables agree with what they describe: the kit's headers name the classes and view
// members the tables list, and the design format's documentation lists every rule as written.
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

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : ", ") + word;
    return text;
}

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

TEST(RuleTablesTest, KitClassesAreTheClassesTheKitDefines) {
    std::set<std::string> defined;
    const std::regex definition("\nclass (B[A-Za-z]+)\\b[^;]*\\{");
    for (const std::string& text : KitHeaders()) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), definition);
             it != std::sregex_iterator(); ++it)
            defined.insert((*it)[1]);
    }
    const std::vector<std::string>& listed = TValueRules::KitClasses();
    EXPECT_EQ(defined, std::set<std::string>(listed.begin(), listed.end()));
}

TEST(RuleTablesTest, ViewMembersAreTheFunctionsOfBViewAndBHandler) {
    std::set<std::string> declared = MembersOf("BView");
    std::set<std::string> handler = MembersOf("BHandler");
    declared.insert(handler.begin(), handler.end());
    const std::vector<std::string>& listed = TValueRules::ViewMembers();
    EXPECT_EQ(declared, std::set<std::string>(listed.begin(), listed.end()));
}

TEST(RuleTablesTest, TheDesignFormatListsEveryRuleAsTheTablesHoldIt) {
    const std::string documentation = Documentation();
    for (const TPropertyEntry& entry : TSliderProperties::Table().Entries()) {
        const std::string rule = std::regex_replace(entry.RuleText(), std::regex("\\|"), "\\|");
        const std::string row = "| `" + entry.fName + "` | " + rule + " |";
        EXPECT_NE(documentation.find(row), std::string::npos) << row;
    }
    EXPECT_NE(documentation.find("Classes of the kit: " + Joined(TValueRules::KitClasses()) + "."),
        std::string::npos);
    EXPECT_NE(documentation.find(
                  "Members a view class inherits: " + Joined(TValueRules::ViewMembers()) + "."),
        std::string::npos);
}

}  // namespace
