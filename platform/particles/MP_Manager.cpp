/*
 * Owns the wrappers around the particle library's emitters and atlases and keeps them in step with
 * the library. Loading an emitter only notes its id; RefreshAtlas hands the noted ids to the
 * library, which queues atlas changes, and ApplyAtlasChanges carries these out on the atlas
 * objects. Settings come in through Initialization and are forgotten in Destroy, which the
 * destructor runs as well.
 */
#include "platform/particles/MP_Manager.h"

#include "platform/particles/MP_Atlas.h"
#include "platform/particles/MP_Device.h"
#include "platform/particles/MP_Emitter.h"

#include <algorithm>

MP_Manager& MP_Manager::GetInstance() {
    // The library's state first, so that it outlives the manager at exit.
    Magic_IsCleverModeForAtlas();
    static MP_Manager manager;
    return manager;
}

MP_Manager::~MP_Manager() {
    Destroy();
}

void MP_Manager::Initialization(MP_Platform* platform, float startingAtlasScale, float scaleStep) {
    m_platform = platform;
    m_startingAtlasScale = startingAtlasScale;
    m_scaleStep = scaleStep;
    m_cleverAtlasMode = true;
    m_atlasWidth = kAtlasSize;
    m_atlasHeight = kAtlasSize;
    m_initialized = true;
    Magic_SetCleverModeForAtlas(true);
    // The library takes only finite scales above 0 and up to 1; for others it keeps its former
    // scale.
    Magic_SetStartingScaleForAtlas(startingAtlasScale);
}

// ---- Emitters ----

MP_Emitter* MP_Manager::LoadEmitter(HM_FILE file, const char* name) {
    const HM_EMITTER id = Magic_LoadEmitter(file, name);
    if (id == 0) return nullptr;
    auto* emitter = new MP_Emitter(id, this);
    m_emitters[id] = emitter;
    m_newEmitters.push_back(id);
    return emitter;
}

MP_Emitter* MP_Manager::GetEmitter(HM_EMITTER emitter) const {
    const auto it = m_emitters.find(emitter);
    return it != m_emitters.end() ? it->second : nullptr;
}

void MP_Manager::DeleteEmitter(HM_EMITTER emitter) {
    const auto it = m_emitters.find(emitter);
    if (it == m_emitters.end()) return;
    delete it->second;
    m_emitters.erase(it);
    // An emitter may go before its first refresh. Its id must leave this list too, because the
    // library hands freed ids out again.
    m_newEmitters.erase(std::remove(m_newEmitters.begin(), m_newEmitters.end(), emitter),
                        m_newEmitters.end());
}

// ---- Atlases ----

void MP_Manager::RefreshAtlas() {
    // The size is 0 before Initialization and after Destroy. The library refuses sides below 8, so
    // the default steps in.
    const int width = m_atlasWidth > 0 ? m_atlasWidth : kAtlasSize;
    const int height = m_atlasHeight > 0 ? m_atlasHeight : kAtlasSize;
    Magic_CreateAtlasesForEmitters(width, height, int(m_newEmitters.size()), m_newEmitters.data(), 1,
                                   m_scaleStep);
    m_newEmitters.clear();
    ApplyAtlasChanges();
}

void MP_Manager::CloseFiles() {
    RefreshAtlas();
    Magic_CloseAllFiles();
}

void MP_Manager::RestoreAtlases() {
    for (auto& [index, atlas] : m_atlases) {
        atlas->Destroy();
        delete atlas;
    }
    m_atlases.clear();
    // The library keeps each frame's place and queues one create per atlas and one load per frame,
    // so the texture coordinates held by the emitters stay right.
    Magic_ReloadAtlases();
    ApplyAtlasChanges();
}

void MP_Manager::ApplyAtlasChanges() {
    MAGIC_CHANGE_ATLAS change;
    while (Magic_GetAtlasChange(&change)) {
        switch (change.type) {
        case MAGIC_CHANGE_ATLAS_CREATE: {
            MP_Device* device = MP_Device::GetCurrent();
            MP_Atlas* atlas = device != nullptr ? device->NewAtlas(change.width, change.height, nullptr)
                                                : new MP_Atlas(change.width, change.height, nullptr);
            // For a new index the map yields null here, and deleting null does nothing.
            delete m_atlases[change.index];
            m_atlases[change.index] = atlas;
            break;
        }
        case MAGIC_CHANGE_ATLAS_LOAD:
            // The library queues an atlas's create ahead of its loads, so the order of the queue
            // must be kept.
            if (MP_Atlas* atlas = GetAtlas(change.index)) atlas->LoadTexture(&change);
            break;
        case MAGIC_CHANGE_ATLAS_DELETE: {
            const auto it = m_atlases.find(change.index);
            if (it != m_atlases.end()) {
                it->second->Destroy();
                delete it->second;
                m_atlases.erase(it);
            }
            break;
        }
        default:
            break;
        }
    }
}

MP_Atlas* MP_Manager::GetAtlas(int index) const {
    const auto it = m_atlases.find(index);
    return it != m_atlases.end() ? it->second : nullptr;
}

void MP_Manager::Destroy() {
    // Emitters go before Magic_DestroyAll, so that each destructor still finds its slot in the
    // library to unload.
    for (auto& [id, emitter] : m_emitters)
        delete emitter;
    m_emitters.clear();
    m_newEmitters.clear();
    for (auto& [index, atlas] : m_atlases) {
        atlas->Destroy();
        delete atlas;
    }
    m_atlases.clear();
    Magic_DestroyAll();
    m_initialized = false;
    m_platform = nullptr;
    m_startingAtlasScale = 1.0f;
    m_scaleStep = 0.0f;
    m_cleverAtlasMode = false;
    m_atlasWidth = 0;
    m_atlasHeight = 0;
}
