#pragma once
#include <string>
#include <vector>

namespace Tide {

// Keeps the vertex-animation groups of the game: every sub-folder of "res/vertexanimation/", and
// the scene folders whose animation sources are compiled.
// This is the least form until the scene framework is built: it records the folders and the
// groups and loads nothing.
class VertexAnimationManager {
public:
    VertexAnimationManager();
    ~VertexAnimationManager();

    void AddCompileFolder(const std::wstring& folder);
    // Registers every sub-folder of "res/vertexanimation/" as an animation group.
    void ScanAll();

    const std::vector<std::wstring>& GetCompileFolders() const { return mCompileFolders; }
    const std::vector<std::wstring>& GetGroups() const { return mGroups; }

private:
    std::vector<std::wstring> mCompileFolders;
    std::vector<std::wstring> mGroups;
};

} // namespace Tide
