// The program entry: stores the command line, runs the game application and answers the exit
// status. A second copy of the game that handed over to the first exits quietly with 0; a start-up
// that could not open any renderer, or that did not find the game's data beside the program, exits
// with 1, so that launchers and scripts see the failure.
// Once the game has shut down (its profile and settings saved), the rest of the teardown gets a few
// seconds: past them the process ends anyway, with its exit status, rather than hang in a driver.
#include "core/CommandLine.h"
#include "app/FrameLimitedRun.h"
#include "game/VelkorApp.h"
#include "engine/KLog.h"
#include "platform/ExitWatchdog.h"

#include <string>

namespace {

constexpr int kExitStartupFailed = 1;
constexpr int kTeardownMs = 5000;

void logTeardownOverrun(int timeoutMs) {
    logMessage("System: the teardown did not finish within %d seconds after the profile and settings were "
               "saved; the process ends here",
               timeoutMs / 1000);
    closeLogFile();
}

} // namespace

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    Tide::StoreCommandLine(commandLine.c_str());

    auto* app = new Tide::VelkorApp();
    int exitCode = 0;
    if (app->Init()) {
        // Tests and benchmarks ask for a set number of frames; a player's run never does.
        if (!Tide::FrameLimitedRun::RunIfRequested(app)) app->Start();
    }
    else if (app->GetInitFailure() != Tide::TideAppBase::InitFailure::SecondInstance)
        exitCode = kExitStartupFailed;
    platform::ExitWatchdog::arm(kTeardownMs, exitCode, logTeardownOverrun);
    Tide::FrameLimitedRun::BlockTeardownIfRequested();
    delete app;
    return exitCode;
}
