// Helper process for the start-up test: everything the system start-up logged during static
// construction must be waiting when main opens the log.
#include "engine/KLog.h"
#include "engine/KMiscTools.h"

#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    logMessage("probe: main");
    const std::string path = argv[1];
    openLogFile(std::wstring(path.begin(), path.end()), "probe", "start");
    // Uses the system object so that the linker keeps it.
    const bool known = KMiscTools::getDataPath()[0] != '\0';
    closeLogFile();
    return known ? 0 : 1;
}
