// Two loopers exchange a request and its reply: once waiting for it, once with a reply handler.
#include <Application.h>
#include <Looper.h>
#include <Messenger.h>

#include <cstdio>

enum {
    kDouble = 'dubl',
    kResult = 'rslt',
};

// Doubles the "value" of each request and answers with the result.
class Server : public BLooper {
public:
    Server() : BLooper("server") {}

    void MessageReceived(BMessage* message) override {
        if (message->what != kDouble) {
            BLooper::MessageReceived(message);
            return;
        }
        int32 value = 0;
        message->FindInt32("value", &value);
        BMessage reply(kResult);
        reply.AddInt32("value", 2 * value);
        message->SendReply(&reply);
    }
};

// Receives the asynchronous answer and ends the program.
class Client : public BLooper {
public:
    Client() : BLooper("client") {}

    void MessageReceived(BMessage* message) override {
        int32 value = 0;
        if (message->what == kResult && message->IsReply() &&
            message->FindInt32("value", &value) == B_OK)
            result = value;
        be_app->PostMessage(B_QUIT_REQUESTED);
    }

    int32 result = 0;
};

int main() {
    BApplication app("application/x-vnd.typical-reply");
    Server* server = new Server;
    server->Run();
    Client* client = new Client;
    client->Run();
    BMessenger toServer(server);

    BMessage request(kDouble);
    request.AddInt32("value", 21);
    BMessage reply;
    if (toServer.SendMessage(&request, &reply, B_INFINITE_TIMEOUT, 1000000) != B_OK ||
        reply.what != kResult) {
        fprintf(stderr, "no synchronous reply\n");
        return 1;
    }
    int32 value = 0;
    reply.FindInt32("value", &value);

    request.ReplaceInt32("value", 50);
    toServer.SendMessage(&request, client);
    app.Run();
    if (value != 42 || client->result != 100) {
        fprintf(stderr, "replies were %d and %d\n", (int)value, (int)client->result);
        return 1;
    }
    return 0;
}
