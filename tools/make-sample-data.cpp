// Writes the placeholder data tree the game starts on.
// Usage: make-sample-data FOLDER [--font FILE.ttf] [--splash-times SHOWING_MS SHOWED_MS] [--scenes FOLDER]
#include "tools/SampleDataWriter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: %s FOLDER [--font FILE.ttf] [--splash-times SHOWING_MS SHOWED_MS] [--scenes FOLDER]\n",
            argv[0]);
        return 2;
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
