// Writes the placeholder data tree the game starts on.
// Usage: make-sample-data FOLDER [--font FILE.ttf] [--splash-times SHOWING_MS SHOWED_MS] [--scenes FOLDER]
#include "tools/SampleDataWriter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    // The folder comes first; anything that looks like an option there (--help, say) is not taken
    // for a folder to write the tree into.
    if (argc < 2 || argv[1][0] == '-') {
        const bool asked = argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h");
        std::fprintf(
            asked ? stdout : stderr,
            "usage: %s FOLDER [--font FILE.ttf] [--splash-times SHOWING_MS SHOWED_MS] [--scenes FOLDER]\n",
            argv[0]);
        return asked ? 0 : 2;
    }
    sampledata::SampleDataWriter::Options options;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--font" && i + 1 < argc) {
            options.fontFile = argv[++i];
        } else if (arg == "--scenes" && i + 1 < argc) {
            options.sceneFolder = argv[++i];
        } else if (arg == "--splash-times" && i + 2 < argc) {
            options.splashShowingMs = std::atoi(argv[++i]);
            options.splashShowedMs = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", arg.c_str());
            return 2;
        }
    }
    sampledata::SampleDataWriter writer(options);
    if (!writer.write(argv[1])) {
        std::fprintf(stderr, "make-sample-data: %s\n", writer.errorText().c_str());
        return 1;
    }
    return 0;
}
