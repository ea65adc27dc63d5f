/*
 * Builds one line of text per message from the looper, the handler, the message code and the field
 * names, and writes it to standard error. Write does not test kEnabled itself, so that is up to
 * its caller.
 */
#include <MessageLog.h>

#include <Handler.h>
#include <Looper.h>
#include <Message.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool LogRequested() {
    const char* log = getenv("KORVALINT_LOG");
    return log != nullptr && strcmp(log, "messages") == 0;
}

// Reads the code from its top byte down: 0x41424344 gives 'ABCD'. One unprintable byte discards
// the text so far, so 1 gives 0x00000001, without quotes.
std::string CodeText(uint32 code) {
    std::string text = "'";
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned char c = static_cast<unsigned char>(code >> shift);
        if (!isprint(c)) {
            char hex[16];
            snprintf(hex, sizeof(hex), "0x%08x", code);
            return hex;
        }
        text += static_cast<char>(c);
    }
    return text + "'";
}

}  // namespace

const bool MessageLog::kEnabled = LogRequested();

void MessageLog::Write(const BLooper* looper, const BHandler* handler, const BMessage* message) {
    std::string line = "looper \"" + std::string(looper->Name()) + "\" handler \"" +
                       handler->Name() + "\" " + CodeText(message->what);
    char* name = nullptr;
    for (int32 index = 0; message->GetInfo(B_ANY_TYPE, index, &name, nullptr) == B_OK; index++)
        line += std::string(index == 0 ? " " : ", ") + name;
    // One write a line, so that lines of loopers in different threads do not interleave.
    line += "\n";
    fputs(line.c_str(), stderr);
}
