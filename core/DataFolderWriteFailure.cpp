/*
 * Warns the player of a failed save once per run, in the log and in a message box. A single flag
 * carries the state: Report sets it, WasReported reads it and Reset clears it.
 */
#include "core/DataFolderWriteFailure.h"

#include "engine/KLog.h"
#include "engine/KMiscTools.h"

namespace Tide {
namespace {

bool& reported() {
    static bool value = false;
    return value;
}

} // namespace

void DataFolderWriteFailure::Report(const std::string& fileName) {
    if (reported()) return;
    // Set before the box opens, so that another failed write reported while it is showing returns
    // at once instead of opening a second box.
    reported() = true;
    logMessage(
        "Tide::DataFolderWriteFailure::Report : ERROR : Cannot save into the data folder (\"%s\" could not "
        "be "
        "written: the folder is read-only or its disk is full). Play goes on; settings and progress are not "
        "saved.",
        fileName.c_str());
    KMiscTools::messageBox(kCaption, MessageText(fileName).c_str());
}

bool DataFolderWriteFailure::WasReported() {
    return reported();
}

void DataFolderWriteFailure::Reset() {
    reported() = false;
}

std::string DataFolderWriteFailure::MessageText(const std::string& fileName) {
    return "The game cannot save its files:\n" + fileName +
           "\ncould not be written. The folder may be read-only, or the disk full.\n\nYou can go on "
           "playing, but your settings and progress will not be kept until saving works again.";
}

} // namespace Tide
