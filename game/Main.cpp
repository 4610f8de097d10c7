// The program entry: stores the command line, runs the game application and answers the exit
// status. A second copy of the game that handed over to the first exits quietly with 0; a start-up
// that could not open any renderer, or that did not find the game's data beside the program, exits
// with 1, so that launchers and scripts see the failure.
// Once the game has shut down (its profile and settings saved), the rest of the teardown gets a few
// seconds: past them the process ends anyway, with its exit status, rather than hang in a driver.
// The request to end (the system's signals, the window's close) is heard from the first moment:
// from it, the whole end (the start-up's load cut short, the saves, the teardown) gets a bound of its
// own. A start asked to end before it has a game to save ends quietly with 0, writing nothing.
#include "core/CommandLine.h"
#include "app/FrameLimitedRun.h"
#include "game/VelkorApp.h"
#include "engine/KLog.h"
#include "platform/EndRequest.h"
#include "platform/ExitWatchdog.h"

#include <string>

namespace {

constexpr int kExitStartupFailed = 1;
constexpr int kTeardownMs = 5000;
// From the request to end to the process's end: a resource being loaded when it came, the saves,
// and the teardown's own bound, with room for a loaded machine.
constexpr int kEndRequestMs = 15000;
constexpr int kExitEndOverrun = 1;

void logTeardownOverrun(int timeoutMs) {
    logMessage("System: the teardown did not finish within %d seconds after the profile and settings were "
               "saved; the process ends here",
               timeoutMs / 1000);
    closeLogFile();
}

void logEndOverrun(int timeoutMs) {
    logMessage("System: the game did not end within %d seconds of the request to end; the process ends here",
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

    // Before the application starts the video: SDL then leaves the signals to us.
    platform::EndRequest::listen(kEndRequestMs, kExitEndOverrun, logEndOverrun);
    auto* app = new Tide::VelkorApp();
    int exitCode = 0;
    if (app->Init()) {
        // Tests and benchmarks ask for a set number of frames; a player's run never does.
        if (!Tide::FrameLimitedRun::RunIfRequested(app)) app->Start();
    } else if (app->GetInitFailure() != Tide::TideAppBase::InitFailure::SecondInstance &&
               app->GetInitFailure() != Tide::TideAppBase::InitFailure::EndRequested)
        exitCode = kExitStartupFailed;
    platform::ExitWatchdog::arm(kTeardownMs, exitCode, logTeardownOverrun);
    Tide::FrameLimitedRun::BlockTeardownIfRequested();
    delete app;
    return exitCode;
}
