#pragma once
#include "app/TideAppBase.h"

#include <string>
#include <vector>

class KBatch;

namespace Tide {

class StringManager;

// The application layer between TideAppBase and the game's own application: it loads what every
// screen needs at start-up (the resource manifest, the string table in the player's language, the
// shared particle batch and the sound table), fills the text layout's pre-end characters, plays
// music streams at the right volume, switches the window mode telling every screen, and keeps the
// step-wise resource loader that the main loop can drive.
class QuenApp : public TideAppBase {
public:
    QuenApp();
    ~QuenApp() override;

    bool Init() override;
    void UpdateLoading() override;
    bool DebugKeyDown(int key) override;
    void SetWindowed(bool windowed) override;
    void SetMusicVolume(int volume, bool temporary) override;
    bool LoadDefaults() override;

    // Parses the manifest (the shipped one when the path is empty), creates the string table,
    // the particles' shared batch and the sound table; answers whether the manifest parsed.
    virtual bool LoadResources(const std::wstring& manifestPath);
    // The manifest the last LoadResources could not read at all (no such file: the game's data is
    // not there); empty when it was read, even when it did not parse.
    const std::wstring& GetMissingManifest() const { return mMissingManifest; }
    // The screen that asks for a change passes itself; the game application opens the next one.
    virtual void ChangeScreen(Widget* /*closing*/) {}
    virtual void UnusedScreenHook(Widget* /*widget*/) {}
    virtual bool GetWindowedForOptions() { return IsWindowed(); }
    // Plays a loaded stream at the sound-effect volume (sfx) or the music volume, fading in at
    // `fadeSpeed` when it is not negative; nothing before the sound device exists.
    virtual void PlayMusicStream(int id, float fadeSpeed, bool loop, bool sfxVolume);
    virtual void StartIntro() {}
    virtual void OnLoadingComplete() {}

    // Language folder of the string table and the default file; empty means the shipped files.
    std::wstring GetLanguage() const { return mLanguage; }
    void SetLanguage(const std::wstring& language) { mLanguage = language; }
    StringManager* GetStringManager() const { return mStringManager; }

    // The developer text-outline switch (Control+4): text objects draw their boxes while it is on.
    static bool IsTextOutlineOn();
    static void SetTextOutline(bool on);

    // Names of the resource groups the step-wise loader works through, in order.
    std::vector<std::wstring>& GetLoadingGroups() { return mGroupList; }
    void SetLoadingStepsActive(bool active) { mLoadingStepsActive = active; }
    bool AreLoadingStepsActive() const { return mLoadingStepsActive; }
    void SetLoadEverythingAtOnce(bool all) { mLoadEverythingAtOnce = all; }
    int GetLoadingStepCount() const { return mLoadingStepCount; }

protected:
    bool mFirstLoadingStepPending = true;
    bool mLoadEverythingAtOnce = false;
    int mGroupIndex = 0;
    bool mStartGroup = true;
    std::vector<std::wstring> mGroupList;
    std::vector<std::wstring> mSecondGroupList;
    std::vector<std::wstring> mGroupList3, mGroupList4, mGroupList5, mGroupList6;
    bool mMoreGroups = true;
    int mLoadingStepCount = 0;
    std::wstring mLanguage;
    std::wstring mMissingManifest;
    StringManager* mStringManager = nullptr;
    // Developer switches of Control+1..3: nothing reads them.
    bool mDeveloperFlags[3] = {false, false, false};
};

// The characters the text layout must not leave at the end of a line, from
// "Res/resdb/preEndSymbols.xml"; a missing file leaves the table as it is.
void LoadPreEndSymbols();

// Copies `source` into the player's documents folder under `fileName`, replacing a file already
// there; answers whether the copy succeeded.
bool CopyFileToDocuments(const std::wstring& source, const std::wstring& fileName);

// The framework particles' shared batch of 500 quads, made by QuenApp::LoadResources.
KBatch* GetParticleSharedBatch();

} // namespace Tide
