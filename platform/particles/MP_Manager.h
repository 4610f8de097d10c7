#pragma once
#include "platform/particles/Magic.h"

#include <cstddef>
#include <map>
#include <vector>

class MP_Atlas;
class MP_Emitter;
class MP_Platform;

// The particle library's manager, one per process. The program initialises it once with its
// platform adapter, the starting atlas scale and the scale step; the manager then shares atlas
// frames between emitters (clever mode) in atlases of 2048 x 2048. It owns every loaded emitter
// and every atlas, and applies the library's atlas changes through the current device.
class MP_Manager {
public:
    static constexpr int kAtlasSize = 2048;

    static MP_Manager& GetInstance();

    void Initialization(MP_Platform* platform, float startingAtlasScale, float scaleStep);

    bool IsInitialized() const { return m_initialized; }
    MP_Platform* GetPlatform() const { return m_platform; }
    float GetStartingAtlasScale() const { return m_startingAtlasScale; }
    float GetScaleStep() const { return m_scaleStep; }
    bool IsCleverAtlasMode() const { return m_cleverAtlasMode; }
    int GetAtlasWidth() const { return m_atlasWidth; }
    int GetAtlasHeight() const { return m_atlasHeight; }

    // ---- Emitters ----
    // A new emitter from the file's emitter of that name, owned by the manager; null when the
    // file has none. Its atlas frames come with the next RefreshAtlas.
    MP_Emitter* LoadEmitter(HM_FILE file, const char* name);
    MP_Emitter* GetEmitter(HM_EMITTER emitter) const;
    // Unloads the emitter and forgets it; nothing for an unknown id.
    void DeleteEmitter(HM_EMITTER emitter);
    size_t GetEmitterCount() const { return m_emitters.size(); }

    // ---- Atlases ----
    // Places the frames of the emitters loaded since the last refresh and applies every pending
    // atlas change (create, load a frame, delete) to the atlas pictures.
    void RefreshAtlas();
    // Refresh, then close every open effect file.
    void CloseFiles();
    // Makes every atlas picture again and loads its frames (after a lost device).
    void RestoreAtlases();
    MP_Atlas* GetAtlas(int index) const;
    size_t GetAtlasCount() const { return m_atlases.size(); }

    // Deletes every emitter and atlas, resets the library and forgets the settings (the
    // application's destructor, so that a later application starts clean).
    void Destroy();

private:
    MP_Manager() = default;
    ~MP_Manager();
    void ApplyAtlasChanges();

    bool m_initialized = false;
    MP_Platform* m_platform = nullptr;
    float m_startingAtlasScale = 1.0f;
    float m_scaleStep = 0.0f;
    bool m_cleverAtlasMode = false;
    int m_atlasWidth = 0;
    int m_atlasHeight = 0;
    std::map<HM_EMITTER, MP_Emitter*> m_emitters;
    std::vector<HM_EMITTER> m_newEmitters;
    std::map<int, MP_Atlas*> m_atlases;
};
