// Helper process for the single-instance test: claims a name, prints whether another copy holds
// it, and when it is the first copy waits (up to the given seconds) for a raise request.
#include "platform/SingleInstance.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const bool other = platform::SingleInstance::claimOrSignal(argv[1]);
    std::printf("%s\n", other ? "other" : "first");
    std::fflush(stdout);
    if (other) return 0;
    const int waitMs = std::atoi(argv[2]) * 1000;
    for (int waited = 0; waited < waitMs; waited += 10) {
        if (platform::SingleInstance::takeRaiseRequest()) {
            std::printf("raised\n");
            return 0;
        }
        usleep(10000);
    }
    std::printf("timeout\n");
    return 0;
}
