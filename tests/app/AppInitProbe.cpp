// Helper process of the start-up tests: runs the application's start-up with the given title over
// the given game folder and says how it went, then (when it started) holds the window for the
// given number of seconds so that another copy can be started beside it.
#include "app/TideAppBase.h"
#include "platform/TextCodec.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 4) return 64;
    Tide::TideAppBase::SetExecutableFolder(platform::TextCodec::fromUtf8(argv[2]));
    int result = 0;
    {
        Tide::TideAppBase app;
        app.SetAppDataFolderName("TideStartupProbe");
        app.SetTitle(argv[1]);
        app.SetSize(320, 240);
        if (app.Init()) {
            std::printf("started\n");
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::seconds(std::atoi(argv[3])));
        } else if (app.GetInitFailure() == Tide::TideAppBase::InitFailure::SecondInstance) {
            std::printf("second instance\n");
            result = 0;
        } else {
            std::printf("no renderer\n");
            result = 1;
        }
    }
    std::fflush(stdout);
    return result;
}
