/*
 * Rebuilds the cave's picture from saved values, so an entry, a click or a pickup all end in the
 * same drawing code. Handlers pass the event to the base class, save a step and then call
 * RefreshSkeleton, which reads the steps again; saving must therefore come before refreshing. The
 * letter is a small state machine over one saved int: clicks advance it, the refresh shows the
 * matching sheet or closes it, and the close handler records the reading. RefreshBox runs on entry
 * and translates the box's state and figurine values into sprites and the way in.
 */
#include "content/chapter2/CH2_CrystalCave.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/InventoryPanelBase.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"

namespace Tide {

namespace crystal_cave {

constexpr const char* kSkeletonCatcher = "CU_CATCHER_SCELETON";
constexpr const char* kBoxTeleport = "CATHCER_TELEPORT_MG";
constexpr const char* kSeenKnife = "CH2-CrystalCave_pocket-knife_f";
constexpr const char* kSeenGoldMan = "CH2-CrystalCave_gold-mancu_f";
constexpr const char* kCopperFigure = "CH2-CrystalCave_copper-man_f";
constexpr const char* kSilverFigure = "CH2-CrystalCave_silver-man_f";
constexpr const char* kGoldFigure = "CH2-CrystalCave_gold-man_f";
constexpr const char* kBoxPlace = "CH2-CrystalCave_mg_f";
constexpr const char* kBoxPlate = "CH2-CrystalCave_mg-plate_f";
constexpr const char* kCrystalPatch = "CH2-CrystalCave_crystal-patch_f";

constexpr const char* kLetterSheet = "CH2-CrystalCave-ExplorersSkeletonCU_list_f";
constexpr const char* kBookCatcher = "CU_CATCHER_BOOK";
constexpr const char* kLetterCatcher = "CU_CATCHER";
constexpr const char* kFirstPageNodes[] = {"CH2-CrystalCave-ExplorersSkeletonCUletter_text-patch_f",
                                           "CH2-CrystalCave-ExplorersSkeletonCUletter_sheet1_f", "TEXT_1"};
constexpr const char* kSecondPageNodes[] = {"CH2-CrystalCave-ExplorersSkeletonCUletter_text-patch2_f",
                                            "CH2-CrystalCave-ExplorersSkeletonCUletter_sheet2_f", "TEXT_2"};

constexpr const wchar_t* kCaveNothing = L"NOTHING";
constexpr float kCaveStepFade = 0.5f;

bool CaveStep(const wchar_t* key) {
    return GetSceneBool(key, false);
}

} // namespace crystal_cave

using namespace crystal_cave;

CH2_CrystalCave::CH2_CrystalCave(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH2_CrystalCave::Create(TideAppBase* app) {
    return new CH2_CrystalCave(app, kBackSceneId);
}

// With nothing saved the page reads as kFirstPage, so an untouched letter opens on its first
// sheet.
int CH2_CrystalCave::GetLetterPage() {
    return GetSceneInt(kLetterPageKey, kFirstPage);
}

// ---- Entering ----

void CH2_CrystalCave::InitScene() {
    KeySceneBase::InitScene();
    LoopSound("CH2-CrystalCave/cave_amb", 5.0f);
    // A fade of 0 makes steps reached earlier appear already settled instead of fading out in
    // front of the player.
    RefreshSkeleton(0.0f);
    RefreshBox(0.0f);
}

// ---- Refresh routines ----

void CH2_CrystalCave::RefreshSkeleton(float fadeTime) {
    const bool knife = CaveStep(kKnifeTakenKey);
    const bool goldMan = CaveStep(kGoldManTakenKey);
    const bool letter = CaveStep(kLetterReadKey);
    // All four finds are needed. The letter counts only once its reading is recorded on closing,
    // not when its page reaches kLetterDone.
    const bool allDone = knife && goldMan && letter && CaveStep(kLilyShellKey);

    // The close-up parts run only while that close-up is open; the scene's own sprites and catcher
    // further down are updated either way.
    if (CloseUpLoaderBase* skeleton = OpenedCloseUp(kSkeletonCloseUp)) {
        if (letter) {
            skeleton->HideObject(kLetterSheet, fadeTime);
            skeleton->DisableCatcher(kBookCatcher);
        }
        if (allDone) skeleton->Close();
    }
    if (CloseUpLoaderBase* sheet = OpenedCloseUp(kLetterCloseUp)) {
        // From page 0, one click saves 1 and this switch swaps the sheets; the next saves 2, which
        // falls to default and closes the letter. OnCloseUpClosed then finds page 2 and records
        // the reading.
        switch (GetLetterPage()) {
        case kFirstPage:
            for (const char* name : kSecondPageNodes)
                sheet->HideObject(name, fadeTime);
            break;
        case kSecondPage:
            for (const char* name : kFirstPageNodes)
                sheet->HideObject(name, fadeTime);
            for (const char* name : kSecondPageNodes)
                sheet->ShowObject(name, fadeTime);
            break;
        default:
            sheet->Close();
            break;
        }
    }

    if (knife) HideObject(kSeenKnife, fadeTime, 0.0f);
    if (goldMan) HideObject(kSeenGoldMan, fadeTime, 0.0f);
    // Marked again at each refresh once the letter is read, entry included, while the other two
    // hints are marked at pickup.
    if (letter) MarkHintDone(kHintLetter);
    if (allDone) DisableCatcher(kSkeletonCatcher);
}

void CH2_CrystalCave::RefreshBox(float fadeTime) {
    const int state = MiniGameState(kBoxGameId);
    const std::pair<const wchar_t*, const char*> figures[] = {
        {kCopperManKey, kCopperFigure}, {kSilverManKey, kSilverFigure}, {kGoldManKey, kGoldFigure}};
    // A missing value reads as 0 and keeps the figurine visible; a nonzero one means it has gone
    // into the box.
    for (const auto& [key, sprite] : figures)
        if (GetProfileInt(key, 0) != 0) HideObject(sprite, fadeTime, 0.0f);
    // Hidden before the switch so that states without a case, such as kBoxLocked, leave the
    // crystal out of sight.
    HideObject(kCrystalPatch, 0.0f, 0.0f);

    switch (state) {
    case kBoxInPlay:
        HideObject(kBoxPlate, fadeTime, 0.0f);
        HideObject(kCrystalPatch, fadeTime, 0.0f);
        break;
    case kBoxWon:
    case kBoxSkippedEntered:
        ShowObject(kCrystalPatch, 0.0f, 0.0f);
        HideObject(kBoxPlace, 0.0f, 0.0f);
        HideObject(kBoxPlate, fadeTime, 0.0f);
        // Both states replace the box with the crystal patch, but only kBoxWon removes the crystal
        // again and shuts the way in. In kBoxSkippedEntered the crystal stays visible and the
        // catcher is left alone.
        if (state == kBoxWon) {
            HideObject(kCrystalPatch, 0.0f, 0.0f);
            DisableCatcher(kBoxTeleport);
        }
        break;
    default:
        break;
    }
}

// ---- Clicks ----

void CH2_CrystalCave::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    if (name != kLetterCatcher) return;
    // The page turns only with an empty hand; a held item brings the message and leaves the saved
    // page as it was.
    if (HeldItem() != kCaveNothing) {
        HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
        return;
    }
    const int page = GetLetterPage();
    // Keeps the saved page within 0 to 2, so a further click on a finished letter changes nothing.
    if (page >= kLetterDone) return;
    SetSceneInt(kLetterPageKey, page + 1);
    RefreshSkeleton(0.0f);
}

void CH2_CrystalCave::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kSkeletonCloseUp) {
        HoMsg::ShowText(L"BB_CH2_CRYSTAL_CAVE_CU_SCELETON", 0.0f);
        RefreshSkeleton(0.0f);
    } else if (closeUpName == kLetterCloseUp) {
        RefreshSkeleton(0.0f);
    }
}

void CH2_CrystalCave::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    // Closing the letter on page 0 or 1 records nothing, and the saved page makes the next opening
    // resume there.
    if (closeUpId != kLetterCloseUp || GetLetterPage() != kLetterDone) return;
    SetSceneBool(kLetterReadKey, true);
    JournalSystem::AddNote(true, kNoteLetter, this);
    RefreshSkeleton(kCaveStepFade);
}

void CH2_CrystalCave::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kPocketKnife) {
        SetSceneBool(kKnifeTakenKey, true);
        MarkHintDone(kHintKnife);
    } else if (itemId == kGoldMan) {
        SetSceneBool(kGoldManTakenKey, true);
        MarkHintDone(kHintGoldMan);
    } else {
        // Other items change nothing that RefreshSkeleton reads, so they skip it.
        return;
    }
    RefreshSkeleton(kCaveStepFade);
}

void CH2_CrystalCave::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    // The object's name is wide and the constant narrow, hence the conversion before comparing.
    if (obj == nullptr || obj->GetName() != StringToWString(kMoneyShell)) return;
    SetSceneBool(kLilyShellKey, true);
    RefreshSkeleton(0.0f);
}

} // namespace Tide
