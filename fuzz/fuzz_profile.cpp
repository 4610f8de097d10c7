// Feeds outside bytes to the profile reader and the checksum test, then saves what was read and
// checks the promise saved games rest on: a profile the program writes always passes its own
// check when read back.
#include "core/Profile.h"
#include "fuzz/FuzzTempFile.h"

using namespace Tide;

namespace {

class FuzzProfile : public Profile {
public:
    FuzzProfile() = default;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzsupport::wide;
    FuzzProfile profile;
    if (!profile.ReadXML(wide(fuzzsupport::writeInput("User_0.xml", data, size)))) return 0;
    (void)profile.HasValidChecksum();
    std::vector<uint16_t> text;
    profile.BuildChecksumText(text);

    profile.UpdateChecksum();
    const std::wstring saved = wide(fuzzsupport::folder() + "/saved.xml");
    if (!profile.WriteXML(saved)) return 0;
    FuzzProfile back;
    if (!back.ReadXML(saved) || !back.HasValidChecksum()) std::abort();
    return 0;
}
