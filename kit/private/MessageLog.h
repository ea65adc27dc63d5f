#ifndef KORVALINT_MESSAGE_LOG_H
#define KORVALINT_MESSAGE_LOG_H

// Kit-private: source files outside the kit should not include this header.
// With KORVALINT_LOG=messages, a line on standard error for each message a looper
// dispatches, so a user sees what a control sends without writing a handler.
#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

class MessageLog {
public:
    // Read once from the environment when the kit is loaded; the dispatch tests only this flag.
    static const bool kEnabled;

    // `looper "NAME" handler "NAME" 'CODE' field, field`; a code that is not four printable
    // characters is written in hexadecimal.
    static void Write(const BLooper* looper, const BHandler* handler, const BMessage* message);
};

#endif
