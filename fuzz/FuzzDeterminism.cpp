// Linked into every fuzz target: what the game only does depending on the clock is switched off
// before the first input, so that a run's coverage, and so its mutations, are the same every time.
#include "platform/FileSystem.h"

namespace {

const bool kSetUp = [] {
    // A folder's kept listing is trusted only once it is old enough by the clock.
    platform::FileSystem::trustKeptListings(false);
    return true;
}();

} // namespace
