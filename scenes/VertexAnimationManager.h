#pragma once
#include "scenes/VaoAnimation.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class KModel_ext;

namespace Tide {

class TideImage;

// Animations registered for one group folder, and how many of them are loaded.
struct VaoGroup {
    int nameCount = 0;
    int loadedCount = 0;
};

// One registered animation name: where its file lies and, once loaded, the model, the texture and
// what playback reads (frames, speed, the world box and the event tracks).
struct VaoEntry {
    bool loaded = false;
    std::unique_ptr<KModel_ext> model;
    int fps = 0;
    int frameCount = 0;
    float worldCentreX = 0.0f;
    float worldCentreY = 0.0f;
    float worldWidth = 0.0f;
    float worldHeight = 0.0f;
    std::wstring group;
    std::wstring textureName;
    // The group folder with a trailing "/".
    std::wstring folder;
    TideImage* texture = nullptr;
    // The path the texture was asked for under (folder + "textures/" + name), given back on unload.
    std::string texturePath;
    int eventTrackCount = 0;
    bool hasRotation = false;
    // Track-major: eventTracks[track][frame].
    std::vector<std::vector<VaoTrackRecord>> eventTracks;

    VaoEntry();
    ~VaoEntry();
    VaoEntry(VaoEntry&&) noexcept;
    VaoEntry& operator=(VaoEntry&&) noexcept;
};

// Owns every vertex animation of the game by upper-case name. Start-up registers the ".vao" and
// ".xml" names of each folder under "res/vertexanimation/" as a group; a playable scene adds its
// "VAO/" folder as the group "SceneVAO" while it is loaded. The first request of a name reads its
// file, builds the model and takes its texture; unloading a group frees them again.
//
// A scene's animation named like a global one hides the global entry while the scene's group is
// registered; releasing the scene's group brings the global entry back (unloaded), so the game's
// own animations survive every scene that borrows their names.
class VertexAnimationManager {
public:
    VertexAnimationManager();
    ~VertexAnimationManager();
    VertexAnimationManager(const VertexAnimationManager&) = delete;
    VertexAnimationManager& operator=(const VertexAnimationManager&) = delete;

    // The one manager of the run (the last one made that still lives); null while there is none.
    static VertexAnimationManager* GetInstance();

    // Folders of the switched-off source compile pass; ScanAll empties the list.
    void AddCompileFolder(const std::wstring& folder);
    const std::vector<std::wstring>& GetCompileFolders() const { return m_compileFolders; }

    // Rebuilds the registry from the sub-folders of "res/vertexanimation/".
    void ScanAll();
    // Registers the animations of `folder` (ending with "/") under `group`.
    void AddGroup(const std::wstring& group, const std::wstring& folder);
    // Unloads and forgets a group and its animations.
    void ReleaseGroup(const std::wstring& group);
    void UnloadGroupAnimations(const std::wstring& group);
    void UnloadAll();

    // The entry of a name, loaded on first use; null (after a log of every name and a box) when the
    // name is not registered. The entry stays where it is until its group is released.
    VaoEntry* GetAnimation(const std::wstring& name);
    // The world centre or size of an animation; (-1, -1) when the name is not registered.
    std::pair<float, float> GetAnimationCentre(const std::wstring& name);
    std::pair<float, float> GetAnimationSize(const std::wstring& name);

    void LoadAnimation(VaoEntry& entry, const std::wstring& name);
    void UnloadAnimation(VaoEntry& entry);

    // Read access for the game's diagnostics and tests.
    std::vector<std::wstring> GetGroups() const;
    const VaoGroup* FindGroup(const std::wstring& group) const;
    // The registered entry of a name without loading it; null when not registered.
    const VaoEntry* PeekAnimation(const std::wstring& name) const;
    size_t GetAnimationCount() const { return m_animations.size(); }

private:
    std::map<std::wstring, VaoGroup> m_groups;
    std::map<std::wstring, VaoEntry> m_animations;
    // Entries hidden by a later group's entry of the same name, oldest first per name.
    std::map<std::wstring, std::vector<VaoEntry>> m_hidden;
    std::vector<std::wstring> m_compileFolders;
};

} // namespace Tide
