// Support and storage code as a programmer who knows the platform writes it, with only the
// platform's umbrella headers.
#include <StorageKit.h>
#include <SupportKit.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TempDir.h"

namespace {

// The settings of an application: a folder of its own under the user's settings, one file
// with the window's title as an attribute.
status_t SaveSettings(const char* title) {
    BPath path;
    status_t status = find_directory(B_USER_SETTINGS_DIRECTORY, &path, true);
    if (status != B_OK)
        return status;
    path.Append("TypicalApp");
    status = create_directory(path.Path(), 0755);
    if (status != B_OK)
        return status;
    BDirectory folder(path.Path());
    BFile file;
    status = folder.CreateFile("settings", &file);
    if (status != B_OK)
        return status;
    BString text;
    text << "width=" << 320 << "\n";
    file.Write(text.String(), text.Length());
    BString attribute(title);
    return file.WriteAttrString("app:title", &attribute);
}

BString LoadTitle() {
    BPath path;
    find_directory(B_USER_SETTINGS_DIRECTORY, &path);
    path.Append("TypicalApp/settings");
    BNode node(path.Path());
    BString title;
    if (node.ReadAttrString("app:title", &title) != B_OK)
        title = "Untitled";
    return title;
}

// A worker that answers each request on its port with the request's text upper-cased, until
// it is asked to quit.
struct Worker {
    port_id requests;
    port_id replies;
};

int32 Serve(void* data) {
    Worker* worker = static_cast<Worker*>(data);
    char buffer[64];
    int32 code;
    ssize_t size;
    while ((size = read_port(worker->requests, &code, buffer, sizeof(buffer))) >= 0) {
        if (code == 'quit')
            return B_OK;
        BString answer(buffer, size);
        answer.ToUpper();
        write_port(worker->replies, 'rply', answer.String(), answer.Length() + 1);
    }
    return size;
}

TEST(TypicalProgramTest, SettingsAreSavedUnderTheUsersSettingsFolder) {
    TempDir dir;
    const char* saved = getenv("XDG_CONFIG_HOME");
    std::string previous = saved != nullptr ? saved : "";
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    EXPECT_EQ(SaveSettings("Grüße"), B_OK);
    EXPECT_EQ(LoadTitle(), "Grüße");
    EXPECT_EQ(ReadFile(dir / "config/TypicalApp/settings"), "width=320\n");
    if (saved != nullptr)
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(TypicalProgramTest, AWorkerThreadAnswersThroughPorts) {
    Worker worker{create_port(10, "requests"), create_port(10, "replies")};
    thread_id thread = spawn_thread(Serve, "worker", B_NORMAL_PRIORITY, &worker);
    ASSERT_GT(thread, 0);
    resume_thread(thread);
    write_port(worker.requests, 'rqst', "hello", 6);
    char reply[64];
    int32 code;
    EXPECT_EQ(read_port(worker.replies, &code, reply, sizeof(reply)), 6);
    EXPECT_EQ(code, static_cast<int32>('rply'));
    EXPECT_STREQ(reply, "HELLO");
    write_port(worker.requests, 'quit', nullptr, 0);
    status_t result = B_ERROR;
    EXPECT_EQ(wait_for_thread(thread, &result), B_OK);
    EXPECT_EQ(result, B_OK);
    delete_port(worker.requests);
    delete_port(worker.replies);
}

}  // namespace
