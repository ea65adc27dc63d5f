// Settings kept as one flattened message in the user's settings folder, written and read back.
#include <File.h>
#include <FindDirectory.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Path.h>
#include <String.h>

#include <cstdio>

int main() {
    BPath path;
    // The last argument asks for the folder to be created if it does not exist yet.
    if (find_directory(B_USER_SETTINGS_DIRECTORY, &path, true) != B_OK) {
        fprintf(stderr, "no settings folder\n");
        return 1;
    }
    path.Append("TypicalProgram_settings");

    BMessage window('wind');
    window.AddRect("frame", BRect(10, 20, 300, 200));
    window.AddBool("zoomed", false);
    BMessage settings('sett');
    settings.AddMessage("window", &window);
    settings.AddString("name", BString("Typical"));
    // This value needs more than 32 bits, so a cut to int32 on the way would show in the
    // comparison.
    settings.AddInt64("saved", 1234567890123LL);
    settings.AddDouble("ratio", 0.75);
    settings.AddColor("colour", rgb_color{51, 102, 153, 255});
    settings.AddInt8("level", -3);
    {
        // The block closes the file before it is opened again for reading. B_ERASE_FILE empties an
        // existing file first, so a longer older one leaves no bytes behind the new message.
        BFile file(path.Path(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
        if (file.InitCheck() != B_OK || settings.Flatten(&file) != B_OK) {
            fprintf(stderr, "cannot write %s\n", path.Path());
            return 1;
        }
    }

    BFile file(path.Path(), B_READ_ONLY);
    BMessage read;
    // The what code is part of the flattened form, so it has to come back along with the fields.
    if (read.Unflatten(&file) != B_OK || read.what != 'sett') {
        fprintf(stderr, "cannot read %s\n", path.Path());
        return 1;
    }
    BMessage readWindow;
    BRect frame;
    BString name;
    int64 saved = 0;
    double ratio = 0;
    rgb_color colour;
    int8 level = 0;
    // The frame lies one level down and can be looked up only once readWindow is filled. Of the
    // colour only blue is compared: 153 occurs in no other channel, so a swap involving blue would
    // be noticed.
    const bool same = read.FindMessage("window", &readWindow) == B_OK &&
                      readWindow.FindRect("frame", &frame) == B_OK &&
                      frame == BRect(10, 20, 300, 200) &&
                      read.FindString("name", &name) == B_OK && name == "Typical" &&
                      read.FindInt64("saved", &saved) == B_OK && saved == 1234567890123LL &&
                      read.FindDouble("ratio", &ratio) == B_OK && ratio == 0.75 &&
                      read.FindColor("colour", &colour) == B_OK && colour.blue == 153 &&
                      read.FindInt8("level", &level) == B_OK && level == -3;
    if (!same) {
        read.PrintToStream();
        return 1;
    }
    return 0;
}
