// Inserts a line into a small makefile through the installed framework and prints the result.
#include <CodeGenerator.h>
#include <FileRW.h>
#include <Message.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    std::string path = argv[1];
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the generator gets its path.
    std::ofstream(path) << "SRCS= \\\nPanelApp.cpp \\\n# end of sources\n";
    {
        // The generator lives only in this block, so it is gone before the file is read back
        // below.
        TCodeGenerator generator(true);
        TFileRW* makeFile = generator.GenerateMakeFile(const_cast<char*>(""), path.data());
        if (!generator.InsertionMakeFile(makeFile, "PanelWindow.cpp"))
            return 1;
    }
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    fprintf(stderr, "%s", content.str().c_str());
    // The new name has to land behind the last source, with its own continuation backslash, and
    // ahead of the comment line.
    return content.str() == "SRCS= \\\nPanelApp.cpp \\\nPanelWindow.cpp \\\n# end of sources\n" ? 0
                                                                                                : 1;
}
