// The folder of a file panel: held resolved, listed folders first, and a name typed for a save
// kept inside it whatever links or separators it holds.
#include "TempDir.h"

#include <PanelDirectory.h>
#include <StorageDefs.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// folder/ with b.txt, A.txt, sub/ (with inner.txt), and links to the folder's own file, to
// sub/, to a file outside the folder and to nothing.
class PanelDirectoryTest : public testing::Test {
protected:
    PanelDirectoryTest() {
        std::filesystem::create_directories(temp / "folder/sub");
        WriteFile(temp / "folder/b.txt", "b");
        WriteFile(temp / "folder/A.txt", "a");
        WriteFile(temp / "folder/sub/inner.txt", "i");
        WriteFile(temp / "outside.txt", "o");
        // A relative link target is resolved from the folder that holds the link, so this one
        // means folder/sub/inner.txt, while ../outside.txt below leads out of folder.
        std::filesystem::create_symlink("sub/inner.txt", temp / "folder/inlink");
        std::filesystem::create_symlink("sub", temp / "folder/dirlink");
        std::filesystem::create_symlink("../outside.txt", temp / "folder/outlink");
        // A symlink can be made without its target existing, which gives the dangling case.
        std::filesystem::create_symlink("missing", temp / "folder/dangling");
        // The temporary directory may itself be reached through a link. The class reports resolved
        // paths, so the expected ones must start from a resolved root too.
        root = std::filesystem::canonical(temp / ".").string();
        EXPECT_EQ(directory.SetTo(temp / "folder"), B_OK);
    }

    TempDir temp;
    std::string root;  // the temporary directory, resolved
    PanelDirectory directory;
};

}  // namespace

TEST_F(PanelDirectoryTest, TheFolderIsHeldResolvedAndOnlyADirectoryIsTaken) {
    // dirlink leads to folder/sub, the two dots go back up to folder, and sub leads down again, so
    // the held path has neither link nor dots in it.
    EXPECT_EQ(directory.SetTo(temp / "folder/dirlink/../sub"), B_OK);
    EXPECT_EQ(directory.Path(), root + "/folder/sub");
    EXPECT_EQ(directory.SetTo(temp / "folder/b.txt"), B_NOT_A_DIRECTORY);
    EXPECT_EQ(directory.SetTo(temp / "nowhere"), B_ENTRY_NOT_FOUND);
    // The two failed calls above left the folder that was set before them.
    EXPECT_EQ(directory.Path(), root + "/folder/sub");
    const std::vector<std::string> ancestors = directory.Ancestors();
    // How deep the temporary directory lies depends on the machine, so just the two nearest
    // folders and the root are checked. The assertion also guards the indexing below.
    ASSERT_GE(ancestors.size(), 3u);
    EXPECT_EQ(ancestors[0], root + "/folder/sub");
    EXPECT_EQ(ancestors[1], root + "/folder");
    EXPECT_EQ(ancestors.back(), "/");
}

TEST_F(PanelDirectoryTest, EntriesListFoldersFirstAndLinksAsWhatTheyPointAt) {
    struct Expected {
        const char* name;
        // 0 when the link leads to nothing, as there is no node to take a kind from.
        uint32 kind;
        bool link;
        // The resolved path of what the entry stands for; for a plain entry its own path, for a
        // dangling link empty.
        std::string target;
    };
    // The order is part of the check. The link to a folder sorts among the folders, ahead of sub,
    // and the dangling link sorts by its name among the files. The contents of sub are not listed.
    const std::vector<Expected> expected = {
        {"dirlink", B_DIRECTORY_NODE, true, root + "/folder/sub"},
        {"sub", B_DIRECTORY_NODE, false, root + "/folder/sub"},
        {"A.txt", B_FILE_NODE, false, root + "/folder/A.txt"},
        {"b.txt", B_FILE_NODE, false, root + "/folder/b.txt"},
        {"dangling", 0, true, ""},
        {"inlink", B_FILE_NODE, true, root + "/folder/sub/inner.txt"},
        {"outlink", B_FILE_NODE, true, root + "/outside.txt"},
    };
    const std::vector<PanelDirectory::Entry> entries = directory.ReadEntries();
    // A different count must stop the test here, because the loop indexes both lists with the same
    // number.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++) {
        EXPECT_EQ(entries[i].name, expected[i].name) << i;
        EXPECT_EQ(entries[i].kind, expected[i].kind) << expected[i].name;
        EXPECT_EQ(entries[i].link, expected[i].link) << expected[i].name;
        EXPECT_EQ(entries[i].target, expected[i].target) << expected[i].name;
    }
}

TEST_F(PanelDirectoryTest, ASaveNameStaysInTheFolder) {
    struct Case {
        std::string name;
        status_t status;
        std::string directory;  // relative to the temporary directory
        std::string leaf;
        // Tells whether saving would write over a file that is already there.
        bool exists;
    };
    // A link is judged by where it ends: inlink resolves to folder/sub/inner.txt and is accepted,
    // outlink ends beside the folder and is refused. A separator is refused even when the path
    // would stay inside, as sub/inner.txt shows. A name of B_FILE_NAME_LENGTH characters is
    // already too long.
    const std::vector<Case> cases = {
        {"new.txt", B_OK, "/folder", "new.txt", false},
        {"b.txt", B_OK, "/folder", "b.txt", true},
        {"inlink", B_OK, "/folder/sub", "inner.txt", true},
        {"sub", B_IS_A_DIRECTORY, "", "", false},
        {"dirlink", B_IS_A_DIRECTORY, "", "", false},
        {"outlink", B_NOT_ALLOWED, "", "", false},
        {"dangling", B_NOT_ALLOWED, "", "", false},
        {"", B_BAD_VALUE, "", "", false},
        {".", B_BAD_VALUE, "", "", false},
        {"..", B_BAD_VALUE, "", "", false},
        {"../escape.txt", B_BAD_VALUE, "", "", false},
        {"sub/inner.txt", B_BAD_VALUE, "", "", false},
        {"/etc/passwd", B_BAD_VALUE, "", "", false},
        {std::string(B_FILE_NAME_LENGTH, 'x'), B_BAD_VALUE, "", "", false},
    };
    for (const Case& c : cases) {
        PanelDirectory::SaveTarget target;
        EXPECT_EQ(directory.SaveTargetFor(c.name, &target), c.status) << c.name;
        // For a refused name just the status counts; the empty columns in the table are not
        // compared.
        if (c.status != B_OK)
            continue;
        EXPECT_EQ(target.directory, root + c.directory) << c.name;
        // For inlink this is inner.txt, the name of the file behind the link and not that of the
        // link.
        EXPECT_EQ(target.leaf, c.leaf) << c.name;
        EXPECT_EQ(target.exists, c.exists) << c.name;
    }
}
