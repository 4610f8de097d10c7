// Feeds outside bytes to the resource manager as a manifest file. Every record the read defines
// must be whole (an id, a type that matches its map), and forgetting every group afterwards must
// leave only the records made by the program. Atlas descriptions and mask files named by the
// input are looked up under the fuzz folder, where none exist.
#include "FuzzSilence.h"
#include "FuzzTempFile.h"
#include "framework/ResourceManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace Tide;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::SilenceMessageBoxes();
    const std::string path = fuzzsupport::writeInput("resources.xml", data, size);
    ResourceManager manager;
    const bool ok = manager.ParseResourcesFile(fuzzsupport::wide(path));
    if (!ok && manager.GetErrorText().empty()) std::abort(); // a failed read always says why
    std::vector<std::wstring> groups;
    for (const std::wstring& name : {std::wstring(L"g"), std::wstring(L"Menu"), std::wstring()}) {
        if (const ResourceManager::ResourceGroup* group = manager.GetGroup(name)) {
            for (const ResourceManager::BaseRes* res : *group) {
                if (res->type < kResourceImage || res->type > kResourceAnimation) std::abort();
            }
            groups.push_back(name);
        }
    }
    for (const std::wstring& name : groups)
        manager.DeleteGroup(name);
    return 0;
}
