/*
 * Keeps resource records by type and id, hands out the data they hold and unloads it by group. A
 * record can outlive its data: DeleteResources releases the data and leaves the record, while
 * DeleteGroup also frees the records that did not come from the program. The throwing getters
 * accept only data already loaded, whereas GetImageLoadOnRender and GetFont try to load what is
 * absent. Failures go through Fail, which holds on to the first message. The folder functions use
 * the folder's path as the group name, so parsing, loading and deleting all reach the same group.
 */
#include "framework/ResourceManager.h"

#include "core/CommonHelpers.h"
#include "core/XMLParser.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "framework/AppServices.h"
#include "framework/MusicManager.h"
#include "framework/ResourceManagerException.h"
#include "framework/SoundManager.h"
#include "framework/TideMovie.h"

#include <algorithm>
#include <unordered_set>

// The manager's records, its life and errors, access to what it holds and the groups' unloading.
// Reading manifests is in ResourceManagerManifest.cpp, loading groups in ResourceManagerLoad.cpp.

namespace Tide {

namespace {

// Folds only A to Z, so the result does not depend on the locale; accented letters stay distinct
// by case.
wchar_t FoldCase(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? wchar_t(c - L'A' + L'a') : c;
}

bool EqualNoCase(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

} // namespace

// Orders by folded characters, then by length, so a prefix sorts first. "Abc" and "abC" are each
// not less than the other, which makes them one key in a map ordered this way. Folding to lower
// case also puts '_' before the letters.
bool NoCaseLess::operator()(const std::wstring& a, const std::wstring& b) const {
    const size_t count = std::min(a.size(), b.size());
    for (size_t i = 0; i < count; ++i) {
        const wchar_t ca = FoldCase(a[i]);
        const wchar_t cb = FoldCase(b[i]);
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

// ---- Records ----

void ResourceManager::ImageRes::DeleteResource() {
    image.Release();
}

void ResourceManager::SoundRes::DeleteResource() {
    // An id of -1 means nothing is loaded. It is set back to -1 even when there is no sound
    // manager left, so a second call releases nothing.
    if (sampleId != -1) {
        if (SoundManager* sounds = AppServices::GetSoundManager()) sounds->ReleaseSample(sampleId);
    }
    sampleId = -1;
}

void ResourceManager::MusicRes::DeleteResource() {
    if (streamId != -1) {
        if (MusicManager* music = AppServices::GetMusicManager()) music->ReleaseStream(streamId);
    }
    streamId = -1;
}

void ResourceManager::FontRes::DeleteResource() {
    font.Release();
}

ResourceManager::MovieRes::~MovieRes() {
    delete movie;
}

void ResourceManager::MovieRes::DeleteResource() {
    delete movie;
    // The destructor deletes the movie as well, so the pointer must be null once the movie is gone
    // or it would be freed twice.
    movie = nullptr;
}

// ---- Manager ----

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager() {
    // A record lives in its type's map, in its group's list, or in both (a record defined from
    // code with an id already taken is only in its group); each is freed once.
    std::vector<BaseRes*> records;
    std::unordered_set<BaseRes*> seen;
    auto collect = [&](BaseRes* res) {
        if (res && seen.insert(res).second) records.push_back(res);
    };
    for (ResMap* map : {&m_images, &m_sounds, &m_music, &m_fonts, &m_movies, &m_animations, &m_atlasCells}) {
        for (auto& [id, res] : *map)
            collect(res);
    }
    for (auto& [name, group] : m_groups) {
        for (BaseRes* res : group)
            collect(res);
    }
    for (BaseRes* res : records) {
        // The data goes first because sample and stream ids are handed back through
        // DeleteResource.
        res->DeleteResource();
        delete res;
    }
}

bool ResourceManager::Fail(const std::wstring& message) {
    if (m_failed) return false;
    m_failed = true;
    m_errorText = message;
    if (m_parser) {
        if (m_parser->GetLineNumber() > 0)
            m_errorText += L" On Line " + std::to_wstring(m_parser->GetLineNumber());
        const std::wstring file = m_parser->GetFileName();
        if (!file.empty()) m_errorText += L" in File '" + file + L"'.";
    }
    if (m_errorText.find(L"ResourceManager") != std::wstring::npos) {
        logMessage("%s", WStringToString(m_errorText).c_str());
    }
    return false;
}

void ResourceManager::ShowError() {
    KMiscTools::messageBox("ResourceManager Error", WStringToString(m_errorText).c_str());
}

// Gives null for a type that has no map, which DeleteGroup takes to mean there is no entry to
// remove.
ResourceManager::ResMap* ResourceManager::MapOfType(int32_t type) {
    switch (type) {
    case kResourceImage:
        return &m_images;
    case kResourceSound:
        return &m_sounds;
    case kResourceMusic:
        return &m_music;
    case kResourceFont:
        return &m_fonts;
    case kResourceMovie:
        return &m_movies;
    case kResourceAnimation:
        return &m_animations;
    case kResourceAtlasCell:
        return &m_atlasCells;
    default:
        return nullptr;
    }
}

// ---- Access ----

namespace {

// The cast is unchecked, so Res must be the record type that the given map stores; each getter
// below pairs the two.
template <class Res> Res* FindRes(const ResourceManager::ResMap& map, const std::wstring& id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : static_cast<Res*>(it->second);
}

} // namespace

ResourceManager::ImageRes* ResourceManager::GetImageRes(const std::wstring& id) const {
    return FindRes<ImageRes>(m_images, id);
}
ResourceManager::SoundRes* ResourceManager::GetSoundRes(const std::wstring& id) const {
    return FindRes<SoundRes>(m_sounds, id);
}
ResourceManager::MusicRes* ResourceManager::GetMusicRes(const std::wstring& id) const {
    return FindRes<MusicRes>(m_music, id);
}
ResourceManager::FontRes* ResourceManager::GetFontRes(const std::wstring& id) const {
    return FindRes<FontRes>(m_fonts, id);
}
ResourceManager::MovieRes* ResourceManager::GetMovieRes(const std::wstring& id) const {
    return FindRes<MovieRes>(m_movies, id);
}
ResourceManager::AnimationRes* ResourceManager::GetAnimationRes(const std::wstring& id) const {
    return FindRes<AnimationRes>(m_animations, id);
}
ResourceManager::AtlasCellRes* ResourceManager::GetAtlasCellRes(const std::wstring& id) const {
    return FindRes<AtlasCellRes>(m_atlasCells, id);
}

// Uses find rather than the index operator, so asking about an unknown group does not create it.
// The pointer is no longer valid once DeleteGroup erases the group.
const ResourceManager::ResourceGroup* ResourceManager::GetGroup(const std::wstring& group) const {
    auto it = m_groups.find(group);
    return it == m_groups.end() ? nullptr : &it->second;
}

// A record whose image is not loaded fails just like an unknown id, since nothing is loaded here.
// The exception carries m_errorText, which is an earlier message if a failure was already
// recorded.
SharedItemRef<TideImage> ResourceManager::GetImageThrow(const std::wstring& id) {
    ImageRes* res = GetImageRes(id);
    if (res && res->image.Get()) return res->image;
    Fail(L"Tide::ResourceManager::GetImageThrow : ERROR : Image resource not found: " + id);
    throw ResourceManagerException(m_errorText);
}

int ResourceManager::GetSoundThrow(const std::wstring& id) {
    SoundRes* res = GetSoundRes(id);
    if (res && res->sampleId != -1) return res->sampleId;
    Fail(L"Tide::ResourceManager::GetSoundThrow : ERROR : Sound resource not found: " + id);
    throw ResourceManagerException(m_errorText);
}

int ResourceManager::GetMusicThrow(const std::wstring& id) {
    MusicRes* res = GetMusicRes(id);
    if (res && res->streamId != -1) return res->streamId;
    Fail(L"Tide::ResourceManager::GetMusicThrow : ERROR : Music resource not found: " + id);
    throw ResourceManagerException(m_errorText);
}

SharedItemRef<TideFont> ResourceManager::GetFontThrow(const std::wstring& id) {
    FontRes* res = GetFontRes(id);
    if (res && res->font.Get()) return res->font;
    Fail(L"Tide::ResourceManager::GetFontThrow : ERROR : Font resource not found: " + id);
    throw ResourceManagerException(m_errorText);
}

TideMovie* ResourceManager::GetMovieThrow(const std::wstring& id) {
    MovieRes* res = GetMovieRes(id);
    if (res && res->movie) return res->movie;
    Fail(L"Tide::ResourceManager::GetMovieThrow : ERROR : Movie resource not found: " + id);
    throw ResourceManagerException(m_errorText);
}

SharedItemRef<TideImage> ResourceManager::GetImageLoadOnRender(const std::wstring& id,
                                                               std::vector<FPoint>* points) {
    ImageRes* res = GetImageRes(id);
    if (!res) return {};
    // Remembered before any loading, so it is set even if the load fails. DeleteGroup clears it
    // when it frees this record.
    m_lastImageRes = res;
    if (!res->image.Get()) {
        // Records from the program are not loaded on demand; they give an empty reference until an
        // image has been put in them.
        if (res->fromProgram) return {};
        if (!DoLoadImage(res)) return {};
        // The record's polygon is only a default: points the caller already has are kept, and a
        // null pointer means they are not wanted.
        if (points && points->empty()) *points = res->polygon;
        res->image.Get()->GetPicture();
        return res->image;
    }
    if (points && points->empty()) *points = res->polygon;
    return res->image;
}

SharedItemRef<TideFont> ResourceManager::GetFont(const std::wstring& id) {
    FontRes* res = GetFontRes(id);
    if (!res) return {};
    if (res->font.Get()) return res->font;
    if (res->fromProgram) return {};
    if (!DoLoadFont(res)) return {};
    return res->font;
}

// Does not load: an unknown id and an unloaded image both give an empty reference.
SharedItemRef<TideImage> ResourceManager::GetImage(const std::wstring& id) {
    ImageRes* res = GetImageRes(id);
    if (!res || !res->image.Get()) return {};
    return res->image;
}

bool ResourceManager::PrepareDeferredImages() {
    for (auto& [id, base] : m_images) {
        auto* res = static_cast<ImageRes*>(base);
        TideImage* image = res->image.Get();
        // Touches only images that are already loaded and have a file path; records without an
        // image are passed over, not loaded.
        if (image && !image->GetFilePath().empty()) image->GetPicture();
    }
    return true;
}

// ---- Groups and unloading ----

void ResourceManager::SetCurrentGroup(const std::wstring& group) {
    m_currentGroupName = group;
    // The index operator creates the group if it is new. The pointer leads into m_groups, so it
    // must be dropped when that group is erased, as DeleteGroup does.
    m_currentGroup = &m_groups[group];
}

void ResourceManager::AddImageResInfoToCurrentResGroup(const std::wstring& id, const std::wstring& path) {
    auto* res = new ImageRes;
    res->id = id;
    res->path = path;
    res->group = m_currentGroupName;
    // emplace does not replace, so on a taken id the earlier record stays in the map. The new one
    // still joins the group below and can be reached only from there.
    if (!m_images.emplace(id, res).second) {
        KMiscTools::messageBoxW(
            L"err", L"ResourceManager::AddImageResInfoToCurrentResGroup : ERROR : Resource already defined.");
    }
    // The name can be set while the pointer is null, for example after DeleteGroup; the group is
    // then found or created again by name.
    if (!m_currentGroup) m_currentGroup = &m_groups[m_currentGroupName];
    m_currentGroup->push_back(res);
}

// Releases data but keeps the records of these five types. Animations have no pass here, and atlas
// cells go together with their image. An empty name matches the records of every group.
void ResourceManager::DeleteResources(const std::wstring& group) {
    DeleteResourceMap(m_images, group);
    DeleteResourceMap(m_sounds, group);
    DeleteResourceMap(m_music, group);
    DeleteResourceMap(m_fonts, group);
    DeleteResourceMap(m_movies, group);
    m_loadedGroups.erase(group);
}

void ResourceManager::DeleteResourceMap(ResMap& map, const std::wstring& group) {
    for (auto& [id, res] : map) {
        // Group names are one group whatever their letter case, here as in the manifests.
        if (!group.empty() && !EqualNoCase(res->group, group)) continue;
        // Cells refer to their atlas by image id and are removed along with its data. This erases
        // from m_atlasCells, not from the map being walked, so the loop's iterator stays valid.
        if (res->type == kResourceImage && !static_cast<ImageRes*>(res)->atlasPath.empty())
            RemoveAtlasCells(res->id);
        res->DeleteResource();
    }
}

void ResourceManager::RemoveAtlasCells(const std::wstring& imageId) {
    for (auto it = m_atlasCells.begin(); it != m_atlasCells.end();) {
        auto* cell = static_cast<AtlasCellRes*>(it->second);
        if (cell->atlasImageId == imageId) {
            delete cell;
            // erase returns the next entry, which replaces the iterator it has just invalidated.
            it = m_atlasCells.erase(it);
        } else {
            ++it;
        }
    }
}

void ResourceManager::DeleteGroup(const std::wstring& group) {
    // Must run while the records still exist, because it walks the maps and reads each record's
    // group and type.
    DeleteResources(group);
    m_currentGroup = &m_groups[group];
    for (BaseRes* res : *m_currentGroup) {
        // Program records lose their data above but are not freed: their map entries stay, and
        // only the group's list of them goes.
        if (res->fromProgram) continue;
        if (ResMap* map = MapOfType(res->type)) {
            // Only the map entry of this very record goes: a record defined from code under an id
            // that was taken is in the group but not in the map.
            auto it = map->find(res->id);
            if (it != map->end() && it->second == res) map->erase(it);
        }
        // Without this the pointer would be left on a freed record.
        if (res == m_lastImageRes) m_lastImageRes = nullptr;
        res->DeleteResource();
        delete res;
    }
    // Erased only after the loop, which walks this very list; m_currentGroup pointed to it and so
    // becomes null.
    m_groups.erase(group);
    m_currentGroup = nullptr;
}

std::wstring ResourceManager::GetResourceFolder() {
    return m_resourceFolder;
}

void ResourceManager::SetResourceFolder(const std::wstring& folder) {
    // Stored with a closing slash because the folder functions append the folder name directly.
    m_resourceFolder = RemoveTrailingSlashW(folder) + L"/";
}

bool ResourceManager::ParseFolderResources(const std::wstring& folder) {
    // The group name is also the path: resource folder "res/" and folder "ui" give group "res/ui",
    // default path "res/ui/" and manifest "res/ui/resources.xml".
    const std::wstring group = m_resourceFolder + RemoveTrailingSlashW(folder);
    m_forcedGroupName = group;
    m_defaultPath = group + L"/";
    const bool ok = ParseResourcesFile(group + L"/resources.xml");
    // The forced name and default path apply to this parse only; they are cleared on failure too,
    // so they do not carry over into the next manifest.
    m_forcedGroupName.clear();
    m_defaultPath.clear();
    if (!ok) ShowError();
    return ok;
}

bool ResourceManager::LoadFolderResources(const std::wstring& folder) {
    // Fail ignores new messages while m_failed is set, so the old error has to be cleared before
    // parsing for a new one to be recorded.
    m_failed = false;
    m_errorText.clear();
    if (!ParseFolderResources(folder)) return false;
    return LoadResources(m_resourceFolder + RemoveTrailingSlashW(folder));
}

bool ResourceManager::DeleteFolderResources(const std::wstring& folder) {
    // Builds the name the same way as ParseFolderResources, or the group would not be found. The
    // result is true even if no such group existed.
    DeleteGroup(m_resourceFolder + RemoveTrailingSlashW(folder));
    return true;
}

} // namespace Tide
