/*
 * Builds the data and objects shared by the screens and advances the loading of sounds and
 * resource groups one step per call. LoadResources reads the manifest first, then creates the
 * string table and particle batch and publishes them through AppServices and PartEffect, which
 * hold plain pointers to objects deleted here. UpdateLoading takes its position from mGroupIndex
 * and mStartGroup, which persist between calls. The free functions at the end fill the text
 * layout's table and copy files for the player, and need no application object.
 */
#include "app/QuenApp.h"

#include "core/Buffer.h"
#include "core/CommonHelpers.h"
#include "core/XMLParser.h"
#include "engine/KBatch.h"
#include "engine/KFactories.h"
#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KSound.h"
#include "engine/KTextFace.h"
#include "framework/AppServices.h"
#include "framework/MusicManager.h"
#include "framework/PartEffect.h"
#include "framework/ResourceManager.h"
#include "framework/SoundEffectTable.h"
#include "framework/StringManager.h"
#include "framework/Text.h"
#include "framework/WidgetManager.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/GamePath.h"
#include "platform/TextCodec.h"
#include "platform/WinRand.h"

namespace Tide {

namespace {

// Room of the text layout's pre-end table.
constexpr size_t kMaxPreEndSymbols = 256;
constexpr int kParticleBatchQuads = 500;
constexpr int kKeyCtrl1 = K_VK_1;
constexpr int kKeyCtrl4 = K_VK_4;

KBatch* g_particleSharedBatch = nullptr;

bool IsControlHeld() {
    return KInput::isKeyDown(K_VK_L_CONTROL) || KInput::isKeyDown(K_VK_R_CONTROL);
}

} // namespace

QuenApp::QuenApp() = default;

QuenApp::~QuenApp() {
    // The shared pointer is cleared only while it still names this object's table, so a table
    // registered later by someone else stays in place. Clearing comes before the delete, so nobody
    // is left with a pointer to freed memory.
    if (AppServices::GetStringManager() == mStringManager) AppServices::SetStringManager(nullptr);
    delete mStringManager;
    mStringManager = nullptr;
    if (PartEffect::GetSharedBatch() == g_particleSharedBatch) PartEffect::SetSharedBatch(nullptr);
    delete g_particleSharedBatch;
    g_particleSharedBatch = nullptr;
}

bool QuenApp::Init() {
    // The game's random choices draw from the program-wide rand, so a start at another second plays
    // differently.
    platform::WinRand::seedFromTime();
    const bool ok = TideAppBase::Init();
    LoadPreEndSymbols();
    return ok;
}

// Only the manifest decides the result. The string table, the batch and the sound table are set up
// even when parsing fails, so the caller can go on with a broken manifest and use
// GetMissingManifest to tell that case from an unreadable one.
bool QuenApp::LoadResources(const std::wstring& manifestPath) {
    const std::wstring manifest = manifestPath.empty() ? L"res/resdb/resources.xml" : manifestPath;
    bool parsed = false;
    mMissingManifest.clear();
    if (mResourceManager != nullptr) {
        parsed = mResourceManager->ParseResourcesFile(manifest);
        if (!parsed) {
            KMiscTools::messageBox("Resourse.xml Error!!!",
                                   WStringToString(mResourceManager->GetErrorText()).c_str());
            // A manifest that is there but broken is worked around; one that cannot be read at
            // all means the game's data is not where the game looks for it.
            Buffer file;
            if (!file.LoadFromFile(manifest)) mMissingManifest = manifest;
        }
    }

    // With the language "de" this is res/resdb/local/de/strings.xml.
    const std::wstring strings =
        mLanguage.empty() ? L"res/resdb/strings.xml" : L"res/resdb/local/" + mLanguage + L"/strings.xml";
    delete mStringManager;
    mStringManager = new StringManager(strings, L"en");
    AppServices::SetStringManager(mStringManager);

    delete g_particleSharedBatch;
    g_particleSharedBatch = createKBatch();
    if (g_particleSharedBatch != nullptr) g_particleSharedBatch->allocateQuads(kParticleBatchQuads);
    PartEffect::SetSharedBatch(g_particleSharedBatch);

    LoadSoundTable();
    return parsed;
}

bool QuenApp::LoadDefaults() {
    // The path is set before the base class loads. An empty language leaves mDefaultFilePath as it
    // was.
    if (!mLanguage.empty()) mDefaultFilePath = L"Res/resdb/Local/" + mLanguage + L"/default.xml";
    return TideAppBase::LoadDefaults();
}

void QuenApp::PlayMusicStream(int id, float fadeSpeed, bool loop, bool sfxVolume) {
    if (!KSound::isSystemInitialised() || mMusicManager == nullptr) return;
    // The volume is chosen before playback starts, so the stream does not begin at a level left
    // from another use.
    mMusicManager->SetStreamVolume(id, sfxVolume ? GetSfxVolume() : GetMusicVolume());
    mMusicManager->PlayStream(id, loop, fadeSpeed);
}

void QuenApp::SetWindowed(bool windowed) {
    // The base class switches first, so that the screens are told the size that holds after the
    // switch.
    TideAppBase::SetWindowed(windowed);
    if (mWidgetManager == nullptr) return;
    // A screen may react by opening or closing others: walk a copy of the list.
    const WidgetContainer::WidgetList screens = mWidgetManager->Children();
    for (Widget* screen : screens)
        screen->ScreenSizeChanged(GetWidth(), GetHeight());
}

void QuenApp::SetMusicVolume(int volume, bool /*temporary*/) {
    // Music loudness is the music manager's own volume, under a master level that is full or muted.
    if (mMusicManager != nullptr) ApplyGlobalLevels(mMuteCount > 0 ? 0 : 100, mSoundLevel);
    // The new volume is remembered and passed to the streams even while muted; the master level of
    // 0 keeps them silent until the mute count drops and the levels are applied again.
    mMusicVolume = volume;
    if (mMusicManager != nullptr) mMusicManager->SetPlayingStreamsVolume(volume);
}

bool QuenApp::DebugKeyDown(int key) {
    if (TideAppBase::DebugKeyDown(key)) return true;
    if (!IsControlHeld()) return false;
    if (key == kKeyCtrl4) {
        Text::SetShowOutlines(!Text::GetShowOutlines());
        return true;
    }
    // Covers Control+1 to Control+3 only, which matches the three flags: Control+2 gives index 1.
    if (key >= kKeyCtrl1 && key < kKeyCtrl1 + 3) {
        mDeveloperFlags[key - kKeyCtrl1] = !mDeveloperFlags[key - kKeyCtrl1];
        return true;
    }
    return false;
}

// Does at most one loading step per call, unless everything is wanted at once. Sounds go first; a
// group's resources follow when no sound is left. With one group of two resources and no sounds,
// calls 1 and 2 load them, call 3 finds nothing more and closes the group, and call 4 reports
// completion. A further call after that would run OnLoadingComplete again.
void QuenApp::UpdateLoading() {
    bool finished = false;
    if (mLoadEverythingAtOnce) {
        mLoadingStepsActive = false;
        while (PreloadNextSound()) {
        }
        OnLoadingComplete();
        finished = true;
    } else if (mGroupIndex >= static_cast<int>(mGroupList.size()) && mSecondGroupList.empty()) {
        mLoadingStepsActive = false;
        mMoreGroups = true;
        OnLoadingComplete();
        finished = true;
    }
    if (finished) {
        mFirstLoadingStepPending = false;
        return;
    }

    if (mGroupIndex >= static_cast<int>(mGroupList.size())) mMoreGroups = false;
    if (PreloadNextSound()) {
        ++mLoadingStepCount;
        return;
    }
    if (!mMoreGroups || mResourceManager == nullptr) return;
    const std::wstring& group = mGroupList[mGroupIndex];
    // mStartGroup makes StartLoadResources run once per group, although the group's resources are
    // spread over many calls.
    if (mStartGroup) {
        mResourceManager->StartLoadResources(group);
        mStartGroup = false;
    }
    if (mResourceManager->LoadNextResource()) {
        ++mLoadingStepCount;
        return;
    }
    // A group with a failure is not recorded as loaded, but the loader still moves on, so one bad
    // resource does not hold up the groups behind it.
    if (!mResourceManager->HasFailed()) mResourceManager->GetLoadedGroups().insert(group);
    ++mGroupIndex;
    mStartGroup = true;
}

bool QuenApp::IsTextOutlineOn() {
    return Text::GetShowOutlines();
}

void QuenApp::SetTextOutline(bool on) {
    Text::SetShowOutlines(on);
}

// When several PreEnd texts are present the last one wins. An empty result returns early and
// leaves the current table alone.
void LoadPreEndSymbols() {
    XMLParser parser;
    if (!parser.OpenFile(L"Res/resdb/preEndSymbols.xml")) return;
    XMLElement element;
    std::wstring text;
    while (parser.NextElement(&element))
        if (element.type == XMLElement::kText && element.section == L"PreEnd") text = element.value;
    if (text.empty()) return;

    // The table holds UTF-16 units, so a character above U+FFFF takes two of its 256 places.
    std::u16string units = platform::TextCodec::toUtf16(text);
    if (units.size() > kMaxPreEndSymbols) {
        logMessage("Tide::LoadPreEndSymbols: WARNING : %zu pre-end characters, only the first %zu are kept.",
                   units.size(), kMaxPreEndSymbols);
        units.resize(kMaxPreEndSymbols);
    }
    int32_t table[kMaxPreEndSymbols];
    for (size_t i = 0; i < units.size(); ++i)
        table[i] = units[i];
    setTextPreEndSymbols(table, static_cast<int>(units.size()));
}

// Plain names such as "photo.png" pass, while "..", "a/b" and an empty name are logged and
// refused. The explicit length 3 in the check keeps the NUL character in the rejected set; without
// it the string would end before the NUL.
bool CopyFileToDocuments(const std::wstring& source, const std::wstring& fileName) {
    // The name comes from data: it names a file in the documents folder and never a way out of it.
    if (fileName.empty() || fileName == L"." || fileName == L".." ||
        fileName.find_first_of(std::wstring(L"/\\\0", 3)) != std::wstring::npos) {
        logMessage("Tide::CopyFileToDocuments : ERROR : '%s' is not a plain file name; nothing is copied.",
                   WStringToString(fileName).c_str());
        return false;
    }
    const std::wstring documents = GetDocumentsFolder();
    // Without this test an empty folder would turn the destination into a bare file name, outside
    // the documents folder.
    if (documents.empty()) return false;
    MakeDirectories(documents);
    const std::string from = platform::FileSystem::resolve(platform::GamePath::toFileSystem(source));
    // Folder and name are joined without a separator, so the folder string has to end with one.
    return platform::AtomicFile::copy(from, platform::GamePath::toFileSystem(documents + fileName));
}

KBatch* GetParticleSharedBatch() {
    return g_particleSharedBatch;
}

} // namespace Tide
