// Writes a tiny Ogg Theora movie of known colours (one colour per frame), for fuzz seeds and sample
// data. Usage: make-test-movie OUTPUT [--sound] [--chroma 420|422|444] [--frames N] [--size WxH]
#include "tests/support/TestMovieWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT [--sound] [--chroma 420|422|444] [--frames N] [--size WxH]\n",
                     argv[0]);
        return 2;
    }
    testsupport::MovieLayout layout;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--sound") {
            layout.withSound = true;
        } else if (arg == "--chroma" && hasValue) {
            layout.chroma = std::atoi(argv[++i]);
        } else if (arg == "--frames" && hasValue) {
            layout.frames = std::atoi(argv[++i]);
        } else if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &layout.frameWidth, &layout.frameHeight) != 2) return 2;
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", arg.c_str());
            return 2;
        }
    }
    if (!testsupport::writeTestMovie(argv[1], layout)) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
