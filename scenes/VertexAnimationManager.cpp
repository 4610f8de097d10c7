/*
 * Keeps a registry of the vertex animations found on disk and loads them on demand. ScanAll turns
 * the subfolders of the root into groups, and AddGroup registers their file names in upper case
 * without reading the files. GetAnimation loads an entry that is not loaded yet; it then holds its
 * model, event tracks and texture until UnloadAnimation drops them. When two groups share a name,
 * the later group's entry stands in m_animations and the earlier one waits in m_hidden until
 * ReleaseGroup brings it back. Loads and unloads also keep the loaded counts of the groups.
 */
#include "scenes/VertexAnimationManager.h"

#include "core/CommonHelpers.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KModel_ext.h"
#include "platform/FileSystem.h"
#include "platform/GamePath.h"
#include "platform/TextCodec.h"
#include "scenes/DreamImageManager.h"

#include <algorithm>

namespace Tide {

namespace {

VertexAnimationManager* gInstance = nullptr;

const wchar_t* const kRoot = L"res/vertexanimation/";

struct FolderEntries {
    std::vector<std::wstring> names;
    bool folders = false;
};

// The userData must be a FolderEntries; its flag chooses whether subfolders or plain files are
// collected, and the two dot entries are dropped either way.
bool CollectEntry(const wchar_t* name, bool isFolder, void* userData) {
    auto* out = static_cast<FolderEntries*>(userData);
    const std::wstring entry(name);
    if (entry == L"." || entry == L".." || isFolder != out->folders) return true;
    out->names.push_back(entry);
    return true;
}

std::string VaoNarrow(const std::wstring& text) {
    return platform::TextCodec::toUtf8(text);
}

} // namespace

// ---- Entries ----

VaoEntry::VaoEntry() = default;
// Deleting the model through its unique_ptr needs the complete KModel_ext, which is included here.
VaoEntry::~VaoEntry() = default;
VaoEntry::VaoEntry(VaoEntry&&) noexcept = default;
VaoEntry& VaoEntry::operator=(VaoEntry&&) noexcept = default;

// ---- Registry ----

VertexAnimationManager::VertexAnimationManager() {
    gInstance = this;
}

VertexAnimationManager::~VertexAnimationManager() {
    UnloadAll();
    // The check keeps a newer manager registered when an older one is destroyed after it.
    if (gInstance == this) gInstance = nullptr;
}

VertexAnimationManager* VertexAnimationManager::GetInstance() {
    return gInstance;
}

void VertexAnimationManager::AddCompileFolder(const std::wstring& folder) {
    m_compileFolders.push_back(folder);
}

void VertexAnimationManager::ScanAll() {
    // The compile pass from sources is switched off: its folders are only forgotten.
    m_compileFolders.clear();
    // Must come before the maps are cleared: the entries hold the texture paths that
    // UnloadAnimation needs to release the images.
    UnloadAll();
    m_groups.clear();
    m_animations.clear();
    m_hidden.clear();
    if (!platform::FileSystem::exists("res/vertexanimation")) return;
    FolderEntries folders;
    folders.folders = true;
    KMiscTools::enumerateFolderW(kRoot, CollectEntry, &folders);
    std::vector<std::wstring> groups;
    for (const std::wstring& name : folders.names) {
        const std::wstring upper = StringToUpperW(name);
        if (upper != L".SVN") groups.push_back(upper);
    }
    // The path is built from the upper-case name, so a folder "intro" is read as
    // "res/vertexanimation/INTRO/".
    for (const std::wstring& group : groups)
        AddGroup(group, kRoot + group + L"/");
}

void VertexAnimationManager::AddGroup(const std::wstring& groupName, const std::wstring& folder) {
    const std::wstring group = StringToUpperW(groupName);
    // A group that is already registered stays as it is; it has to be released before it can be
    // added again.
    if (m_groups.count(group) != 0) {
        const std::string text = "group with name " + VaoNarrow(group) + " is already exist";
        KMiscTools::messageBox("VAO error", text.c_str());
        return;
    }
    FolderEntries files;
    KMiscTools::enumerateFolderW(folder.c_str(), CollectEntry, &files);
    std::vector<std::wstring> names;
    for (const std::wstring& file : files.names) {
        const size_t dot = file.rfind(L'.');
        if (dot == std::wstring::npos) continue;
        const std::wstring extension = StringToUpperW(file.substr(dot + 1));
        if (extension != L"XML" && extension != L"VAO") continue;
        const std::wstring name = StringToUpperW(file.substr(0, dot));
        // An XML and a VAO file of the same name make one entry. Only the last dot splits off the
        // extension, so "a.b.vao" registers as "A.B".
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    VaoGroup& record = m_groups[group];
    record.nameCount = int(names.size());
    record.loadedCount = 0;
    for (const std::wstring& name : names) {
        VaoEntry fresh;
        fresh.group = group;
        fresh.folder = folder;
        auto found = m_animations.find(name);
        if (found == m_animations.end()) {
            m_animations.emplace(name, std::move(fresh));
            continue;
        }
        // The later group's entry wins while it is registered; the earlier one waits, unloaded,
        // to come back when the later group is released.
        UnloadAnimation(found->second);
        // The stack runs from the earliest to the latest hidden group, so its back is the next to
        // return. The move must precede the assignment below, which overwrites the slot.
        m_hidden[name].push_back(std::move(found->second));
        found->second = std::move(fresh);
    }
}

// Works in a fixed order: unload the group's entries while they still hold their texture paths,
// purge its hidden entries, then restore or erase its visible names. With X in groups A, B and C,
// C is visible and the stack is A, B; releasing B leaves A, and releasing C then brings A back,
// unloaded until it is next requested.
void VertexAnimationManager::ReleaseGroup(const std::wstring& groupName) {
    const std::wstring group = StringToUpperW(groupName);
    UnloadGroupAnimations(group);
    m_groups.erase(group);
    // Hidden entries of the group go with it.
    for (auto it = m_hidden.begin(); it != m_hidden.end();) {
        auto& stack = it->second;
        stack.erase(std::remove_if(stack.begin(), stack.end(),
                                   [&group](const VaoEntry& e) { return e.group == group; }),
                    stack.end());
        // Emptied stacks are erased, so a name found in m_hidden has at least one entry and back()
        // below is valid.
        it = stack.empty() ? m_hidden.erase(it) : std::next(it);
    }
    for (auto it = m_animations.begin(); it != m_animations.end();) {
        if (it->second.group != group) {
            ++it;
            continue;
        }
        auto hidden = m_hidden.find(it->first);
        if (hidden == m_hidden.end()) {
            it = m_animations.erase(it);
            continue;
        }
        // The entry this group hid comes back.
        it->second = std::move(hidden->second.back());
        hidden->second.pop_back();
        if (hidden->second.empty()) m_hidden.erase(hidden);
        ++it;
    }
}

void VertexAnimationManager::UnloadGroupAnimations(const std::wstring& groupName) {
    const std::wstring group = StringToUpperW(groupName);
    for (auto& [name, entry] : m_animations)
        if (entry.group == group) UnloadAnimation(entry);
}

// Hidden entries need no visit, because AddGroup unloads them before hiding them.
void VertexAnimationManager::UnloadAll() {
    for (auto& [name, entry] : m_animations)
        UnloadAnimation(entry);
}

// ---- Look-ups ----

VaoEntry* VertexAnimationManager::GetAnimation(const std::wstring& requested) {
    const std::wstring name = StringToUpperW(requested);
    auto found = m_animations.find(name);
    if (found != m_animations.end()) {
        LoadAnimation(found->second, name);
        return &found->second;
    }
    for (const auto& [known, entry] : m_animations)
        logMessage("%s", VaoNarrow(known).c_str());
    const std::string text = "Can't find vertex animation " + VaoNarrow(requested) + " file";
    KMiscTools::messageBox("Error", text.c_str());
    return nullptr;
}

// Asking for the centre loads the animation as a side effect; -1, -1 stands for an unregistered
// name.
std::pair<float, float> VertexAnimationManager::GetAnimationCentre(const std::wstring& name) {
    const VaoEntry* entry = GetAnimation(name);
    if (entry == nullptr) return {-1.0f, -1.0f};
    return {entry->worldCentreX, entry->worldCentreY};
}

std::pair<float, float> VertexAnimationManager::GetAnimationSize(const std::wstring& name) {
    const VaoEntry* entry = GetAnimation(name);
    if (entry == nullptr) return {-1.0f, -1.0f};
    return {entry->worldWidth, entry->worldHeight};
}

std::vector<std::wstring> VertexAnimationManager::GetGroups() const {
    std::vector<std::wstring> out;
    for (const auto& [name, group] : m_groups)
        out.push_back(name);
    return out;
}

const VaoGroup* VertexAnimationManager::FindGroup(const std::wstring& group) const {
    const auto found = m_groups.find(StringToUpperW(group));
    return found == m_groups.end() ? nullptr : &found->second;
}

// Neither loads the entry nor shows a box, so the result may still be unloaded, without model or
// tracks.
const VaoEntry* VertexAnimationManager::PeekAnimation(const std::wstring& name) const {
    const auto found = m_animations.find(StringToUpperW(name));
    return found == m_animations.end() ? nullptr : &found->second;
}

// ---- Loading ----

void VertexAnimationManager::LoadAnimation(VaoEntry& entry, const std::wstring& name) {
    // Keeps the group's count and the image request to one per load, however often the entry is
    // asked for.
    if (entry.loaded) return;
    const std::wstring path = entry.folder + name + L".vao";
    VaoAnimation record;
    if (!platform::FileSystem::exists(platform::GamePath::toFileSystem(path))) {
        const std::string text = "Can't open " + VaoNarrow(path) + " file";
        KMiscTools::messageBox("Vao error", text.c_str());
    } else if (!ReadVaoBinary(record, path)) {
        // Unreadable or refused: the box or the log line is out; play on with an empty animation.
        record = VaoAnimation();
    }
    // Counted after a failed read too: the entry is marked loaded either way, so the error does
    // not repeat at each request, and UnloadAnimation takes the count back.
    ++m_groups[entry.group].loadedCount;

    entry.model = std::make_unique<KModel_ext>();
    BuildVaoModel(record, *entry.model);

    entry.eventTrackCount = record.eventTrackCount;
    // The record is read by frame and track, but stored by track and then frame: 3 tracks of 20
    // frames give 3 vectors of 20 records.
    entry.eventTracks.assign(size_t(record.eventTrackCount),
                             std::vector<VaoTrackRecord>(size_t(record.frameCount)));
    for (int f = 0; f < record.frameCount; ++f)
        for (int t = 0; t < record.eventTrackCount; ++t)
            entry.eventTracks[size_t(t)][size_t(f)] = record.TrackRecord(f, t);
    entry.frameCount = record.frameCount;
    entry.hasRotation = record.hasRotation;
    entry.fps = record.fps;
    entry.worldCentreX = record.worldCentreX;
    entry.worldCentreY = record.worldCentreY;
    entry.worldWidth = record.worldWidth;
    entry.worldHeight = record.worldHeight;
    entry.textureName = record.textureName;
    entry.loaded = true;

    // The path is kept in the entry because UnloadAnimation must release the image under the same
    // string.
    entry.texturePath = VaoNarrow(entry.folder + L"textures/" + entry.textureName);
    entry.texture = DreamImageManager::GetImage(nullptr, entry.texturePath);
}

// Does nothing on an entry that is not loaded, so repeated calls neither lower the count nor
// release the image twice. The frame count, size and other plain values stay until the next load
// overwrites them.
void VertexAnimationManager::UnloadAnimation(VaoEntry& entry) {
    if (!entry.loaded) return;
    auto group = m_groups.find(entry.group);
    if (group != m_groups.end() && group->second.loadedCount >= 1) --group->second.loadedCount;
    entry.model.reset();
    entry.eventTracks.clear();
    entry.loaded = false;
    if (!entry.texturePath.empty()) DreamImageManager::ReleaseImage(entry.texturePath);
    entry.texture = nullptr;
    entry.texturePath.clear();
}

} // namespace Tide
