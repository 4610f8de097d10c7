#include "scenes/VertexAnimationManager.h"

#include "engine/KMiscTools.h"

namespace Tide {

VertexAnimationManager::VertexAnimationManager() = default;

VertexAnimationManager::~VertexAnimationManager() = default;

void VertexAnimationManager::AddCompileFolder(const std::wstring& folder) {
    mCompileFolders.push_back(folder);
}

namespace {
bool CollectGroup(const wchar_t* name, bool isFolder, void* userData) {
    const std::wstring entry(name);
    if (isFolder && entry != L"." && entry != L"..")
        static_cast<std::vector<std::wstring>*>(userData)->push_back(entry);
    return true;
}
} // namespace

void VertexAnimationManager::ScanAll() {
    mGroups.clear();
    KMiscTools::enumerateFolderW(L"res/vertexanimation/", CollectGroup, &mGroups);
}

} // namespace Tide
