/*
 * Runs the hall scene and its close-ups: a pillar, an armour, Baltazar, a table with a paper, and
 * a crystal mechanism. Progress is kept in stored scene values. A click handler checks the held
 * item and changes those values, at once or when an animation or timed event ends, and then an
 * Update method redraws both the hall and the open close-up from them. InitScene calls the same
 * Update methods without a fade, so a return to the hall restores what was done. Steps that play
 * an animation raise the GUI level to 1 to hold the input, and the step that ends them must set it
 * back to 0.
 */
#include "content/bonus/CE_AncestralHall.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace ancestral_hall {

// ---- The hall ----
constexpr const char* kOpeningMovie = "EVIL_IN_WINDOW";
constexpr const char* kSphere = "CE-AncestralHall_sphere_f";
constexpr const char* kColumn = "CE-AncestralHall_column_f";
constexpr const char* kGlove = "CE-AncestralHall_glove_f";
constexpr const char* kNiche = "CE-AncestralHall_closed-nishe_f";
constexpr const char* kCrownOnTable = "CE-AncestralHall_part-crown_f";
constexpr const char* kScrollOnTable = "CE-AncestralHall_scroll_f";
constexpr const char* kCrystalInMechanism = "CE-AncestralHall_crystall_f";
constexpr const char* kRodInMechanism = "CE-AncestralHall_jezl_f";
constexpr const char* kOpenSphere = "CE-AncestralHall_sphere-zap_f";
constexpr const char* kDeviceDoor = "CE-AncestralHall_door-closed_f";
constexpr const char* kRightHorse = "CE-AncestralHall_konek1_f";
constexpr const char* kLeftHorse = "CE-AncestralHall_konek2_f";
constexpr const char* kHarpoon = "CE-AncestralHall_garpun_f";
constexpr const char* kDeviceStart = "CE-AncestralHall_mg-start_f";
constexpr const char* kTableGold = "CE-AncestralHall_borianec-4_f";
constexpr const char* kTableBronze = "CE-AncestralHall_borianec-1_f";
constexpr const char* kTableBlue = "CE-AncestralHall_borianec-3_f";
constexpr const char* kTableFourth = "CE-AncestralHall_borianec-2_f";
// Where the niche picture stands once all the figurines are in. UpdateTableCloseUp sets this
// absolute position instead of adding an offset, so running it again does not shift the picture
// further.
constexpr float kNicheOpenX = 303.0f;
constexpr float kNicheOpenY = 464.0f;

constexpr const char* kBaltazarCatcher = "CATCHER_BALTAZAR_CLICK";
constexpr const char* kPillarCatcher = "CATCHER_CU_PILLAR";
constexpr const char* kArmorCatcher = "CATCHER_CU_BOREANARMOR";
constexpr const char* kTableCatcher = "CATCHER_CU_TABLESCROLLS";
constexpr const char* kCrystalCatcher = "CATCHER_CU_CRYSTALMECHANISM";
constexpr const char* kDeviceWay = "CATHCER_TELEPORT_MG";
constexpr const char* kSearchWay = "CATHCER_TELEPORT_HO";

// ---- The pillar ----
constexpr const char* kPillarClick = "CATHCER_PILLAR_CU_CLICK";
constexpr const char* kPillarDoor = "CE-AncestralHall-PillarCU_door_f";
constexpr const char* kPillarDome = "CE-AncestralHall-PillarCU_kupol_f";

// ---- The armour ----
constexpr const char* kArmorClick = "CATHCER_BOREANARMOR_CU_CLICK";
constexpr const char* kGlovesVao = "BoreanGloves_VAO";
constexpr const char* kGloveSecond = "CE-AncestralHall-BoreanArmorCU_glove-second-position_f";
constexpr const char* kGloveThird = "CE-AncestralHall-BoreanArmorCU_glove-third-position_f";

// ---- Baltazar ----
constexpr const char* kBaltazarClick = "CATHCER_BALTAZAR_CU_CLICK";
constexpr const char* kTakeCube = "CATHCER_BALTAZAR_CU_TAKE_CUBE";
constexpr const char* kBaltazarBody = "BaltazarCUBodyIDle_VAO";
constexpr const char* kBaltazarIdle = "BaltazarHallRotIdle_VAO";
constexpr const char* kBaltazarTalk = "BaltazarHallRotTalk_VAO";
constexpr const char* kBaltazarGive = "BaltazarHallGive_VAO";

// ---- The table ----
constexpr const char* kFigures = "CATHCER_FUGURES";
constexpr const char* kInkwell = "CATHCER_INKWELL";
constexpr const char* kTakeCrown = "CATHCER_CROWN_TAKE";
constexpr const char* kPaperFake = "CATCHER_TABLESCROLLS_PAPER_FAKE";
constexpr const char* kPaperOpener = "CATCHER_CU_TABLESCROLLS_PAPER";
constexpr const char* kPaperClick = "CATHCER_TABLESCROLLSPAPERCU_CLICK";
constexpr const char* kPlateVao = "TableScrollsCU_Plate_VAO";
constexpr const char* kInkVao = "TableScrollsCU_Inktape_VAO";
constexpr const char* kInkVao2 = "TableScrollsCU_InktapePart2_VAO";
constexpr const char* kMan = "CE-AncestralHall-TableScrollsCU_man_f";
constexpr const char* kManGold = "CE-AncestralHall-TableScrollsCU_man1_f";
constexpr const char* kManBronze = "CE-AncestralHall-TableScrollsCU_man2_f";
constexpr const char* kManBlue = "CE-AncestralHall-TableScrollsCU_man3_f";
constexpr const char* kScroll = "CE-AncestralHall-TableScrollsCU_scroll_f";
constexpr const char* kCrownPickUp = "inv_CE-PIECE-OF-CROWN_o";

// ---- The crystal mechanism ----
constexpr const char* kCrystalClick = "CATHCER_CRYSTALMECHANISM_CU_CLICK";
constexpr const char* kTakeCrystal = "CATHCER_CRYSTALMECHANISM_CU_TAKE";
constexpr const char* kRodVao = "CrystalMechanismCU_Rod_VAO";
constexpr const char* kRodPicture = "CE-AncestralHall-CrystalMechanismCU_posoh_f";
constexpr const char* kLight = "CE-AncestralHall-CrystalMechanismCU_light_lm2";
// The flaps with the delay after which each fades away once the rod has turned.
struct HallFlap {
    const char* name;
    float delay;
};
// The delays count from the end of the rod's animation. The last flap starts to fade at 1.75,
// ahead of kEventCrystalOpen, which OnVaoFinished posts at 2.25; a longer delay here needs a later
// event there.
constexpr HallFlap kHallFlaps[] = {
    {"CE-AncestralHall-CrystalMechanismCU_flap2-1_f", 1.25f}, {"CE-AncestralHall-CrystalMechanismCU_flap2-2_f", 1.5f},
    {"CE-AncestralHall-CrystalMechanismCU_flap2-3_f", 1.75f}, {"CE-AncestralHall-CrystalMechanismCU_flap1-1_f", 0.25f},
    {"CE-AncestralHall-CrystalMechanismCU_flap1-2_f", 0.5f},  {"CE-AncestralHall-CrystalMechanismCU_flap1-3_f", 0.75f},
};

// What HeldItem() is compared with to tell an empty hand from a wrong item.
constexpr const wchar_t* kHallEmptyHand = L"NOTHING";
constexpr const wchar_t* kHallAmbient = L"Res/Sounds/Music/ambients/aquapolis_amb.ogg";
constexpr const wchar_t* kOpeningAmbient = L"Res/Sounds/Music/ambients2/evil_in_window.ogg";
constexpr const char* kInsertSound = "CE-AncestralHall/insert_metal_in_rock";
constexpr float kHallHeldFade = 0.25f;
constexpr float kHallStepFade = 0.25f;

// Ties the text key of a monolog line to the recording that goes with it.
struct TalkVoice {
    const wchar_t* key;
    const wchar_t* file;
};
// The keys must equal those StartMonolog gives its lines, because OnMonologLineShown finds the
// voice by text key. For a talk line without a row here it starts no voice.
constexpr TalkVoice kTalkVoices[] = {
    {L"TT_CE_ANCESTRALHALL_BALTAZAR_1", L"Res/Sounds/voices/CE-AncestralHall/Baltazar_05_1.ogg"},
    {L"TT_CE_ANCESTRALHALL_BALTAZAR_1_2", L"Res/Sounds/voices/CE-AncestralHall/Baltazar_05_2.ogg"},
    {L"TT_CE_ANCESTRALHALL_BALTAZAR_2", L"Res/Sounds/voices/CE-AncestralHall/Baltazar_06.ogg"},
};

// Progress that was never stored reads as the fallback. With the default 0 that is the first stage
// of a puzzle; the tape passes its own first value, kTapeNotInked.
int HallInt(const wchar_t* key, int fallback = 0) {
    return GetSceneInt(key, fallback);
}

bool HallFlag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// The two overloads let UpdateTableCloseUp apply one flag to the hall's picture and to its
// counterpart in the close-up. They differ only in the extra zero argument that the hall's calls
// take.
void HallShowOrHide(HoGameScene* scene, const char* name, bool shown, float fade) {
    if (shown)
        scene->ShowObject(name, fade, 0.0f);
    else
        scene->HideObject(name, fade, 0.0f);
}

void HallShowOrHide(CloseUpLoaderBase* closeUp, const char* name, bool shown, float fade) {
    if (shown)
        closeUp->ShowObject(name, fade);
    else
        closeUp->HideObject(name, fade);
}

// Delivers a single left press to the catcher, as a player's click would.
void HallPress(MotionCatcher* catcher, float x, float y) {
    // A catcher that was not found, or one without a listener, turns the press into nothing, so
    // callers can pass the result of FindCatcher straight in.
    if (catcher == nullptr) return;
    if (ObjMouseListener* listener = catcher->GetMouseListener()) listener->OnMouseDown(catcher, x, y, 0, 1);
}

} // namespace ancestral_hall

using namespace ancestral_hall;

CE_AncestralHall::CE_AncestralHall(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

// Has the form of creator that RegisterBonusScenes registers for the scene id. The scene is made
// with new and handed to the caller, with kBackSceneId as the scene to go back to.
QuenScene* CE_AncestralHall::Create(TideAppBase* app) {
    return new CE_AncestralHall(app, kBackSceneId);
}

// Puts the held item out of sight while an animation shows it in use. The item is still in the
// hand, so the step that ends the animation calls ShowHeld and then ConsumeHeld. The cast is
// needed because the hand's hiding is reached through InventoryPanel, not through the base panel;
// another kind of panel, or none, is passed over.
void CE_AncestralHall::HideHeld() {
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->HideHandItem(kHallHeldFade);
}

void CE_AncestralHall::ShowHeld() {
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->ShowHandItem(kHallHeldFade);
}

// Takes away whatever is in the hand without looking at what it is. Callers have to compare
// HeldItem() first, or hold the input from that check until this call.
void CE_AncestralHall::ConsumeHeld() {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
}

void CE_AncestralHall::Give(const wchar_t* item) {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(item, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

// An empty hand gets the line of the spot itself, which hints at what is missing; any other item
// gets the general wrong-item answer. Callers have already ruled out the right item.
void CE_AncestralHall::WrongItem(const wchar_t* emptyHandLine) {
    if (HeldItem() == kHallEmptyHand)
        HoMsg::ShowWrongItem(emptyHandLine, 0.0f);
    else
        SayWrongItem();
}

// ---- Entering ----

void CE_AncestralHall::InitScene() {
    // The base class sets up the scene before the Update methods touch its objects. They run with
    // no fade and no announcement, so saved progress appears at once and no opening text is shown.
    KeySceneBase::InitScene();
    PlayAmbientLoop(kHallAmbient, true);
    UpdatePillarCloseUp(0.0f, false);
    UpdateArmorCloseUp(0.0f, false);
    UpdateBaltazarCloseUp(false);
    UpdateTableCloseUp(0.0f, false);
    UpdateCrystalCloseUp(0.0f, false);
    UpdateDeviceAndPillarPassages();
    if (!HallFlag(kOpeningSeenKey)) {
        // Nothing of the hall is seen until the evil in the window has been shown.
        hideWorld = true;
        // OnMonologLinesDone makes the world visible again, and only OnMonologClosed stores
        // kOpeningSeenKey. If the scene is left before that, the opening plays again on the next
        // entry.
        StartMonolog(kOpening);
    }
}

// Builds the lines for one of the three ids and keeps a reference in m_monolog, through which
// OnMovieFinished ends the opening and OnMonologLineShown reads the current text key. An unknown
// id returns before a monolog is made and leaves m_monolog as it was.
void CE_AncestralHall::StartMonolog(int id) {
    std::vector<MonologLine> lines;
    switch (id) {
    case kOpening: {
        // A single line without text stands for the whole movie. Its end comes from
        // OnMovieFinished, which sets the finish flag, so the large number only has to outlast the
        // movie.
        lines = {MonologLine{L"", 1000.0f, -1.0f, true, -1.0f}};
        auto* monolog = new CutSceneMonolog(this, 1, id, lines, this, true, false, true, false);
        m_monolog = monolog->GetRef();
        return;
    }
    case kFirstTalk:
        lines = {MonologLine{L"TT_CE_ANCESTRALHALL_BALTAZAR_1", 14.0f, -1.0f, true, -1.0f},
                 MonologLine{L"TT_CE_ANCESTRALHALL_BALTAZAR_1_2", 10.0f, -1.0f, true, -1.0f}};
        break;
    case kSecondTalk:
        lines = {MonologLine{L"TT_CE_ANCESTRALHALL_BALTAZAR_2", 5.0f, -1.0f, true, -1.0f}};
        break;
    default:
        return;
    }
    auto* monolog = new CutSceneMonolog(this, 2, id, lines, this, false, true, true, true);
    m_monolog = monolog->GetRef();
}

// ---- Update routines ----

void CE_AncestralHall::UpdatePillarCloseUp(float fade, bool announce) {
    // Null while this close-up is not open. Each Update method then still brings the hall's own
    // pictures and catchers up to date, which is how InitScene and late events can use it.
    CloseUpLoaderBase* pillar = OpenedCloseUp(kPillarCloseUp);
    // Only OnCloseUpOpened passes announce as true. The text and the clip rectangle thus belong to
    // the opening of the close-up and are not repeated by later refreshes.
    if (announce) {
        HoMsg::ShowText(L"BB_CE_ANCESTRALHALL_PILLAR_CU_OPEN", 0.0f);
        // The door is drawn only inside its frame while it slides up.
        if (pillar != nullptr)
            if (BaseGameObj* door = pillar->FindObject(kPillarDoor)) door->SetClipRect(787.0f, 313.0f, 478.0f, 528.0f);
    }
    if (HallInt(kPillarKey) == 1) {
        // The fade time doubles as the closing delay, so a close-up that is finished stays until
        // its pictures have had time to fade. The armour, table and crystal close-ups use it in
        // the same way.
        if (pillar != nullptr) pillar->CloseAfterDelay(fade);
        ShowObject(kColumn, fade, 0.0f);
        HideObject(kSphere, fade, 0.0f);
        DisableCatcher(kPillarCatcher);
    } else {
        if (pillar != nullptr) pillar->HideObject(kPillarDome, fade);
        HideObject(kSphere, fade, 0.0f);
        HideObject(kColumn, fade, 0.0f);
    }
}

void CE_AncestralHall::UpdateArmorCloseUp(float fade, bool announce) {
    CloseUpLoaderBase* armor = OpenedCloseUp(kArmorCloseUp);
    if (announce) {
        HoMsg::ShowText(L"BB_CE_ANCESTRALHALL_ARMOR_CU_OPEN", 0.0f);
        if (armor != nullptr)
            if (VertexAnimObj* gloves = armor->FindVertexAnimObj(kGlovesVao)) {
                // The animation takes no mouse input, which leaves the presses to the kArmorClick
                // catcher.
                gloves->SetMouseEnabled(false);
                gloves->SetLayer(1);
            }
    }
    if (HallInt(kArmorKey) == 1) {
        if (armor != nullptr) armor->CloseAfterDelay(fade);
        HideObject(kGlove, fade, 0.0f);
        DisableCatcher(kArmorCatcher);
    } else if (armor != nullptr) {
        // While the gloves are still on the armour, their later positions stay hidden. The third
        // is shown by marker -210 of the gloves' animation.
        armor->HideObject(kGloveSecond, fade);
        armor->HideObject(kGloveThird, fade);
    }
}

void CE_AncestralHall::UpdateBaltazarCloseUp(bool announce) {
    CloseUpLoaderBase* baltazar = OpenedCloseUp(kBaltazarCloseUp);
    if (announce) {
        HoMsg::ShowText(L"BB_CE_ANCESTRALHALL_BALTAZAR_CU_OPEN", 0.0f);
        if (baltazar != nullptr)
            for (const char* name : {kBaltazarBody, kBaltazarIdle, kBaltazarTalk})
                if (BaseGameObj* obj = baltazar->FindObject(name)) obj->SetClipRect(703.0f, 333.0f, 538.0f, 538.0f);
    }
    // The hall itself has no picture that depends on Baltazar's state, so with the close-up shut
    // there is nothing to do.
    if (baltazar == nullptr) return;
    // State 0 is before the first talk, 1 has the cube on offer, and 2 is after it was taken.
    // State 1 turns the talk catcher off so that a click can only take the cube, which is why
    // state 2 has to turn it on again. States 1 and 2 also bring back the idle animation that
    // OnMonologFirstLine hid for the talk.
    switch (HallInt(kBaltazarKey)) {
    case 0:
        baltazar->DisableCatcher(kTakeCube);
        baltazar->HideObject(kBaltazarTalk, 0.0f);
        baltazar->HideObject(kBaltazarGive, 0.0f);
        break;
    case 1:
        baltazar->DisableCatcher(kBaltazarClick);
        baltazar->EnableCatcher(kTakeCube);
        baltazar->HideObject(kBaltazarTalk, 0.0f);
        baltazar->ShowObject(kBaltazarIdle, 0.0f);
        baltazar->ShowObject(kBaltazarGive, 0.0f);
        break;
    case 2:
        baltazar->EnableCatcher(kBaltazarClick);
        baltazar->DisableCatcher(kTakeCube);
        baltazar->HideObject(kBaltazarTalk, 0.0f);
        baltazar->ShowObject(kBaltazarIdle, 0.0f);
        baltazar->HideObject(kBaltazarGive, 0.0f);
        break;
    default:
        break;
    }
}

void CE_AncestralHall::UpdateTableCloseUp(float fade, bool announce) {
    CloseUpLoaderBase* table = OpenedCloseUp(kTableCloseUp);
    if (announce) {
        HoMsg::ShowText(L"BB_CE_ANCESTRALHALL_TABLE_CU_OPEN", 0.0f);
        if (table != nullptr)
            if (BaseGameObj* plate = table->FindObject(kPlateVao)) plate->SetClipRect(555.0f, 298.0f, 750.0f, 536.0f);
    }
    const int figures = HallInt(kFiguresKey);
    const int tape = HallInt(kTapeKey, kTapeNotInked);
    const bool gold = HallFlag(kGoldKey);
    const bool bronze = HallFlag(kBronzeKey);
    const bool blue = HallFlag(kBlueKey);
    const bool paperRead = HallFlag(kPaperKey);

    // Stage 0 is still collecting figurines: each flag shows its own figurine in the close-up and
    // on the hall's table. The crown cannot be taken until the plate is open.
    if (figures == 0) {
        if (table != nullptr) {
            HallShowOrHide(table, kManGold, gold, fade);
            HallShowOrHide(table, kManBronze, bronze, fade);
            HallShowOrHide(table, kManBlue, blue, fade);
            table->DisableCatcher(kTakeCrown);
        }
        HallShowOrHide(this, kTableGold, gold, fade);
        HallShowOrHide(this, kTableBronze, bronze, fade);
        HallShowOrHide(this, kTableBlue, blue, fade);
    } else if (figures == 1) {
        if (table != nullptr) {
            for (const char* man : {kManBronze, kMan, kManBlue})
                table->ShowObject(man, fade);
            table->EnableCatcher(kTakeCrown);
            table->DisableCatcher(kFigures);
            // Jumps to the end of the opening animation, so a close-up opened again later shows
            // the plate open without replaying it.
            table->ShowVaoLastFrame(kPlateVao, 0.0f);
        }
        for (const char* figurine : {kTableGold, kTableBlue, kTableBronze, kTableFourth})
            ShowObject(figurine, fade, 0.0f);
        if (BaseGameObj* niche = FindObject(kNiche)) niche->SetPosition(kNicheOpenX, kNicheOpenY);
    } else if (figures == 2) {
        // Stage 2 keeps the plate and the niche open as in stage 1, but the crown piece is gone
        // from both views and its catcher is off.
        if (table != nullptr) {
            table->DisableCatcher(kTakeCrown);
            table->DisableCatcher(kFigures);
            table->ShowVaoLastFrame(kPlateVao, 0.0f);
            table->HideObject(kCrownPickUp, fade);
        }
        HideObject(kCrownOnTable, fade, 0.0f);
        if (BaseGameObj* niche = FindObject(kNiche)) niche->SetPosition(kNicheOpenX, kNicheOpenY);
    }
    // The tape is inked once only; afterwards the inkwell no longer answers clicks.
    if (tape == kTapeInked && table != nullptr) table->DisableCatcher(kInkwell);
    if (paperRead) {
        if (table != nullptr) {
            table->DisableCatcher(kPaperOpener);
            table->DisableCatcher(kPaperFake);
            table->HideObject(kScroll, fade);
        }
        HideObject(kScrollOnTable, fade, 0.0f);
        // Figurines, tape and paper can be done in any order. The handler of each one ends by
        // calling this method, so whichever comes last gets here with all three done. With the
        // crown taken and the paper read but the tape not inked, the table stays usable.
        if (tape == kTapeInked && figures == 2) {
            // The table is finished: its close-up closes for good.
            if (table != nullptr) table->CloseAfterDelay(fade);
            DisableCatcher(kTableCatcher);
        }
    }
}

void CE_AncestralHall::UpdateCrystalCloseUp(float fade, bool announce) {
    CloseUpLoaderBase* mechanism = OpenedCloseUp(kCrystalCloseUp);
    if (announce) {
        HoMsg::ShowText(L"BB_CE_ANCESTRALHALL_CRYSTAL_CU_OPEN", 0.0f);
        if (mechanism != nullptr)
            if (BaseGameObj* rod = mechanism->FindObject(kRodVao)) {
                rod->SetMouseEnabled(false);
                rod->SetClipRect(931.0f, 334.0f, 360.0f, 522.0f);
            }
    }
    // State 0 is the closed mechanism, 1 the open one with the crystal still inside, and 2 the
    // open one after the crystal was taken. Other values change nothing.
    switch (HallInt(kCrystalKey)) {
    case 0:
        if (mechanism != nullptr) {
            mechanism->DisableCatcher(kTakeCrystal);
            mechanism->HideObject(kRodPicture, fade);
            mechanism->HideObject(kLight, fade);
        }
        for (const char* name : {kCrystalInMechanism, kRodInMechanism, kOpenSphere})
            HideObject(name, fade, 0.0f);
        break;
    case 1:
        if (mechanism != nullptr) {
            mechanism->EnableCatcher(kTakeCrystal);
            mechanism->DisableCatcher(kCrystalClick);
            mechanism->ShowObject(kRodPicture, fade);
            mechanism->ShowObject(kLight, fade);
            // Right after the rod's animation the flaps have already faded by their own delays.
            // This matters when the close-up is opened again in state 1, or when there was no
            // animation to fade them.
            for (const HallFlap& flap : kHallFlaps)
                mechanism->HideObject(flap.name, fade);
        }
        for (const char* name : {kRodInMechanism, kOpenSphere, kCrystalInMechanism})
            ShowObject(name, fade, 0.0f);
        break;
    case 2:
        if (mechanism != nullptr) {
            mechanism->DisableCatcher(kCrystalClick);
            mechanism->DisableCatcher(kTakeCrystal);
            mechanism->CloseAfterDelay(fade);
        }
        // With the crystal gone the close-up can no longer be opened, while the hall keeps showing
        // the rod and the open sphere.
        DisableCatcher(kCrystalCatcher);
        ShowObject(kRodInMechanism, fade, 0.0f);
        ShowObject(kOpenSphere, fade, 0.0f);
        HideObject(kCrystalInMechanism, fade, 0.0f);
        break;
    default:
        break;
    }
}

// Sets the ways out of the hall to the device mini game and to the search. State 1 of the mini
// game shuts its way and clears its pictures, the harpoon included. States 0, 2 and 4 leave the
// way open and differ in the pictures: 0 shows kDeviceStart, 2 keeps the horses that were put in,
// and 4 hides the horses as well as kDeviceStart.
void CE_AncestralHall::UpdateDeviceAndPillarPassages() {
    switch (MiniGameState(kDeviceId)) {
    case 1:
        for (const char* name : {kDeviceDoor, kRightHorse, kLeftHorse, kHarpoon, kDeviceStart})
            HideObject(name, 0.0f, 0.0f);
        DisableCatcher(kDeviceWay);
        break;
    case 4:
        EnableCatcher(kDeviceWay);
        for (const char* name : {kDeviceDoor, kRightHorse, kLeftHorse, kDeviceStart})
            HideObject(name, 0.0f, 0.0f);
        break;
    case 0:
        EnableCatcher(kDeviceWay);
        for (const char* name : {kDeviceDoor, kRightHorse, kLeftHorse})
            HideObject(name, 0.0f, 0.0f);
        ShowObject(kDeviceStart, 0.0f, 0.0f);
        break;
    case 2:
        EnableCatcher(kDeviceWay);
        // A horse that has been put in is left as the hall shows it.
        if (!GetProfileBool(kLeftHorseKey, false)) HideObject(kLeftHorse, 0.0f, 0.0f);
        // The horses' flags are read from the profile, unlike the hall's own progress, which is
        // kept in scene values.
        if (!GetProfileBool(kRightHorseKey, false)) HideObject(kRightHorse, 0.0f, 0.0f);
        HideObject(kDeviceStart, 0.0f, 0.0f);
        break;
    default:
        break;
    }
    // The way to the search opens only after the pillar is solved and shuts once the search is
    // complete. Completion is noticed when InitScene runs this method again on a later entry.
    if (HallInt(kPillarKey) == 1) {
        if (!IsHidenSceneComplete(kSearchId)) {
            EnableCatcher(kSearchWay);
        } else {
            DisableCatcher(kSearchWay);
            MarkHintDone(kHintSearch);
        }
    } else {
        DisableCatcher(kSearchWay);
    }
}

// PlaceFigurine asks this after storing the flag of the figurine just placed, so the third one
// already counts.
bool CE_AncestralHall::AreAllFiguresInserted() {
    return HallFlag(kGoldKey) && HallFlag(kBronzeKey) && HallFlag(kBlueKey);
}

// ---- Close-ups opened ----

void CE_AncestralHall::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kPaperCloseUp) {
        JournalSystem::AddNote(true, kPaperNote, this);
    } else if (closeUpName == kBaltazarCloseUp) {
        // The update has to run while the state is still 0. The press below leads to the click
        // handler, which moves the state to 1 and starts the talk; an update after that would
        // offer the cube and hide the talking animation.
        UpdateBaltazarCloseUp(true);
        // Baltazar starts talking by himself the first time.
        if (HallInt(kBaltazarKey) == 0)
            if (CloseUpLoaderBase* baltazar = OpenedCloseUp(kBaltazarCloseUp))
                HallPress(baltazar->FindCatcher(kBaltazarClick), 0.0f, 0.0f);
    } else if (closeUpName == kArmorCloseUp) {
        UpdateArmorCloseUp(0.0f, true);
    } else if (closeUpName == kCrystalCloseUp) {
        UpdateCrystalCloseUp(0.0f, true);
    } else if (closeUpName == kPillarCloseUp) {
        UpdatePillarCloseUp(0.0f, true);
    } else if (closeUpName == kTableCloseUp) {
        UpdateTableCloseUp(0.0f, true);
    }
}

// ---- Clicks ----

void CE_AncestralHall::OnCatcherClick(const std::string& name, bool success) {
    // Baltazar's catcher gets the same line whatever is in the hand. The hall's other catchers are
    // left to the base class.
    KeySceneBase::OnCatcherClick(name, success);
    if (name == kBaltazarCatcher) HoMsg::ShowWrongItem(L"BB_CE_ANCESTRALHALL_BALTAZAR_CLICK_AFTER_TALK", 0.0f);
}

// Stores one figurine and, when it completes the set, opens the plate. A figurine with playsSound
// false is silent unless it is the last one: gold placed first makes no sound, gold placed third
// plays it further down. Bronze and blue play it here, and the second check keeps it from sounding
// twice.
void CE_AncestralHall::PlaceFigurine(const wchar_t* key, int hint, bool playsSound) {
    if (playsSound) PlaySound(kInsertSound);
    MarkHintDone(hint);
    ConsumeHeld();
    SetSceneBool(key, true);
    if (!AreAllFiguresInserted()) {
        UpdateTableCloseUp(kHallStepFade, false);
        return;
    }
    // The last one in: the secret plate opens.
    if (!playsSound) PlaySound(kInsertSound);
    // The stage is stored before the animation starts, so leaving in the middle of it finds the
    // plate open on return. The input is held until OnVaoFinished sees the plate's animation end.
    SetSceneInt(kFiguresKey, 1);
    SetGuiLevel(1);
    CloseUpLoaderBase* table = OpenedCloseUp(kTableCloseUp);
    if (table == nullptr || table->FindVertexAnimObj(kPlateVao) == nullptr) {
        // Without the plate's animation it stands open at once rather than holding the input.
        SetGuiLevel(0);
        UpdateTableCloseUp(kHallStepFade, false);
        return;
    }
    table->PlayVao(kPlateVao, 0.0f);
    PlaySound("CE-AncestralHall/open_metal_secret");
    // The figurines are shown directly here because UpdateTableCloseUp, now in stage 1, would jump
    // the plate to its last frame and cut the animation off.
    for (const char* man : {kManBronze, kMan, kManGold, kManBlue})
        table->ShowObject(man, kHallStepFade);
}

void CE_AncestralHall::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    // Asked for after the base class has handled the click, and null if no close-up is open by
    // then.
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (closeUp == nullptr) return;
    const std::wstring held = HeldItem();
    const bool empty = held == kHallEmptyHand;

    if (name == kFigures) {
        if (held == kGoldFigurine)
            PlaceFigurine(kGoldKey, kHintGold, false);
        else if (held == kBronzeFigurine)
            PlaceFigurine(kBronzeKey, kHintBronze, true);
        else if (held == kBlueFigurine)
            PlaceFigurine(kBlueKey, kHintBlue, true);
        else
            WrongItem(L"BB_CE_ANCESTRALHALL_TABLE_CU_INSERT_FIGURES");
    } else if (name == kInkwell) {
        if (held != kTape) {
            WrongItem(L"BB_CE_ANCESTRALHALL_TABLE_CU_INCWELL_CLICK");
            return;
        }
        // The tape is only hidden here. It is swapped for the inked one when kInkVao2 ends, so
        // until then the stored state still says it is not inked.
        HideHeld();
        SetGuiLevel(1);
        PlaySound("CE-AncestralHall/squish_tape");
        closeUp->PlayVao(kInkVao, 0.0f);
        if (BaseGameObj* ink = closeUp->FindObject(kInkVao)) ink->FadeToDelayed(0.5f, 128, 0.25f);
        closeUp->PlayVao(kInkVao2, 0.0f);
    } else if (name == kTakeCrown) {
        // The stage check allows the crown to be taken once: the stage becomes 2 before the piece
        // is given, and a second click fails here. The cube and the crystal are guarded in the
        // same way.
        if (!empty || HallInt(kFiguresKey) != 1) return;
        SetSceneInt(kFiguresKey, 2);
        MarkHintDone(kHintCrown);
        Give(kCrownPiece);
        UpdateTableCloseUp(kHallStepFade, false);
    } else if (name == kPaperFake) {
        if (!empty) {
            SayWrongItem();
            return;
        }
        // The catcher answers only from the table's own close-up. It hides the scroll and passes
        // the press on to the catcher beneath the name kPaperOpener, at that catcher's own
        // position.
        if (GetCurrentCloseUpName() != kTableCloseUp) return;
        closeUp->HideObject(kScroll, kHallStepFade);
        if (MotionCatcher* opener = closeUp->FindCatcher(kPaperOpener))
            HallPress(opener, opener->GetX(), opener->GetY());
    } else if (name == kPaperClick) {
        closeUp->CloseAfterDelay(0.0f);
        // The flag must be stored before the update below, which reads it to hide the scroll and,
        // if the crown and the tape are done too, to close the table.
        SetSceneBool(kPaperKey, true);
        MarkHintDone(kHintPaper);
        UpdateTableCloseUp(kHallStepFade, false);
    } else if (name == kPillarClick) {
        if (held != kMosaic) {
            WrongItem(L"BB_CE_ANCESTRALHALL_PILLAR_CU_CLICK");
            return;
        }
        PlaySound("CE-AncestralHall/insert_globe");
        MarkHintDone(kHintMosaic);
        ConsumeHeld();
        SetSceneInt(kPillarKey, 1);
        // Two events carry the rest. The door sets off at 0.3 and the close-up ends at 1.7, which
        // leaves 1.4 for the door's move of 0.85. The pillar's state is stored already, so only
        // the visible part waits.
        PostSceneEvent(kEventPillarDone, 1.7f);
        closeUp->ShowObject(kPillarDome, kHallStepFade);
        // The dome rides on the door where it stands.
        BaseGameObj* dome = closeUp->FindObject(kPillarDome);
        BaseGameObj* door = closeUp->FindObject(kPillarDoor);
        // The offset is given in halves of the door's size, so both sizes must be above zero to
        // divide by. A dome 60 to the right of a door 200 wide gets 60 / 100 = 0.6, which keeps it
        // in place when attached and lets it move with the door.
        if (dome != nullptr && door != nullptr && door->GetWidth() > 0.0f && door->GetHeight() > 0.0f)
            dome->AttachTo(door, false, false, false, false, (dome->GetX() - door->GetX()) / (door->GetWidth() / 2.0f),
                           (dome->GetY() - door->GetY()) / (door->GetHeight() / 2.0f));
        PostSceneEvent(kEventPillarDoor, 0.3f);
        SetGuiLevel(1);
    } else if (name == kArmorClick) {
        if (held != kPliers) {
            WrongItem(L"BB_CE_ANCESTRALHALL_ARMOR_CU_CLICK");
            return;
        }
        VertexAnimObj* gloves = closeUp->FindVertexAnimObj(kGlovesVao);
        if (gloves == nullptr) {
            // Without the animation the gloves come free at once rather than holding the input.
            OnVaoEventBegin(nullptr, nullptr, -220, 0);
            return;
        }
        HideHeld();
        SetGuiLevel(1);
        // OnVaoEventBegin compares against these same two numbers: -210 shows the third glove
        // position, and -220 hands over the gloves and releases the input. Without the second
        // marker the input would stay held.
        gloves->AddMarker(-210, nullptr);
        gloves->AddMarker(-220, nullptr);
        closeUp->PlayVao(kGlovesVao, 0.0f);
        PlaySound("CE-AncestralHall/pliers_chain");
    } else if (name == kBaltazarClick) {
        if (!empty) {
            SayWrongItem();
            return;
        }
        const int state = HallInt(kBaltazarKey);
        if (state == 0) {
            MarkHintDone(kHintTalk);
            // The state moves on as the talk begins, but the cube appears only when
            // OnMonologClosed calls UpdateBaltazarCloseUp. State 1 has no branch here because its
            // update turns this catcher off.
            SetSceneInt(kBaltazarKey, 1);
            StartMonolog(kFirstTalk);
        } else if (state == 2) {
            StartMonolog(kSecondTalk);
        }
    } else if (name == kTakeCube) {
        if (!empty || HallInt(kBaltazarKey) != 1) return;
        SetSceneInt(kBaltazarKey, 2);
        MarkHintDone(kHintCube);
        Give(kCube);
        UpdateBaltazarCloseUp(false);
    } else if (name == kCrystalClick) {
        if (held != kRod) {
            WrongItem(L"BB_CE_ANCESTRALHALL_CRYSTALMECHANISM_CU_CLICK");
            return;
        }
        MarkHintDone(kHintRod);
        // Unlike the tape and the pliers, the rod is used up and the state stored before the
        // animation, so leaving midway finds the mechanism open. The pictures follow at
        // kEventCrystalOpen, which also releases the input.
        ConsumeHeld();
        SetSceneInt(kCrystalKey, 1);
        SetGuiLevel(1);
        PlaySound("CE-AncestralHall/open_sphere");
        if (closeUp->FindVertexAnimObj(kRodVao) == nullptr) {
            // Without the animation the mechanism opens at once rather than holding the input.
            OnEvent(kEventCrystalOpen);
            return;
        }
        closeUp->PlayVao(kRodVao, 0.0f);
    } else if (name == kTakeCrystal) {
        if (!empty || HallInt(kCrystalKey) != 1) return;
        SetSceneInt(kCrystalKey, 2);
        MarkHintDone(kHintCrystal);
        Give(kCrystal);
        UpdateCrystalCloseUp(kHallStepFade, false);
    }
}

// ---- Pick-ups ----

void CE_AncestralHall::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    // The rivet is the one pick-up whose hint is settled here; items given by a click have theirs
    // marked in the click's own steps.
    if (itemId == kRivet) MarkHintDone(kHintRivet);
}

// ---- Animations and timed steps ----

void CE_AncestralHall::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    // The finished animation is recognised by comparing its pointer with the named ones in the
    // open close-up, so an animation whose close-up has shut matches nothing.
    CloseUpLoaderBase* table = OpenedCloseUp(kTableCloseUp);
    if (table != nullptr && obj == table->FindVertexAnimObj(kPlateVao)) {
        SetGuiLevel(0);
        UpdateTableCloseUp(kHallStepFade, false);
    } else if (table != nullptr && obj == table->FindVertexAnimObj(kInkVao2)) {
        // Of the two ink animations only the end of kInkVao2 counts. ShowHeld undoes the hiding
        // from the inkwell click before the plain tape is taken and the black one given, and the
        // stored value must change before the update that turns the inkwell off.
        MarkHintDone(kHintTape);
        obj->FadeTo(0, kHallStepFade, 0);
        SetGuiLevel(0);
        ShowHeld();
        ConsumeHeld();
        Give(kBlackTape);
        SetSceneInt(kTapeKey, kTapeInked);
        UpdateTableCloseUp(kHallStepFade, false);
    } else if (CloseUpLoaderBase* mechanism = OpenedCloseUp(kCrystalCloseUp);
               mechanism != nullptr && obj == mechanism->FindVertexAnimObj(kRodVao)) {
        for (const HallFlap& flap : kHallFlaps)
            if (BaseGameObj* picture = mechanism->FindObject(flap.name)) picture->FadeToDelayed(flap.delay, 0, 0.25f);
        // The input stays held through this wait as well; the level goes back to 0 only in
        // OnEvent.
        PostSceneEvent(kEventCrystalOpen, 2.25f);
    }
}

void CE_AncestralHall::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    CloseUpLoaderBase* armor = OpenedCloseUp(kArmorCloseUp);
    // Markers of other animations are turned away. A null object is let through because the armour
    // click calls this method directly with -220 when the gloves' animation is not there.
    if (obj != nullptr && (armor == nullptr || obj != armor->FindVertexAnimObj(kGlovesVao))) return;
    if (eventId == -210) {
        if (armor != nullptr) armor->ShowObject(kGloveThird, kHallStepFade);
    } else if (eventId == -220) {
        if (HallInt(kArmorKey) == 1) return; // the gloves come free once
        ShowHeld();
        ConsumeHeld();
        Give(kGloves);
        MarkHintDone(kHintGloves);
        SetSceneInt(kArmorKey, 1);
        // The state is already 1, so this hides the glove in the hall, turns the armour's catcher
        // off and closes the close-up after 0.1.
        UpdateArmorCloseUp(0.1f, false);
        SetGuiLevel(0);
    }
}

void CE_AncestralHall::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    switch (id) {
    case kEventPillarDone:
        if (CloseUpLoaderBase* pillar = OpenedCloseUp(kPillarCloseUp)) pillar->CloseAfterDelay(0.0f);
        // The click stored the pillar's state before this event was posted, so the way to the
        // search is opened here unless the search is already complete.
        UpdateDeviceAndPillarPassages();
        UpdatePillarCloseUp(0.0f, false);
        SetGuiLevel(0);
        break;
    case kEventPillarDoor:
        if (CloseUpLoaderBase* pillar = OpenedCloseUp(kPillarCloseUp))
            if (BaseGameObj* door = pillar->FindObject(kPillarDoor)) door->MoveToEased(0, 0.85f, 787.0f, 163.0f);
        break;
    case kEventCrystalOpen:
        SetGuiLevel(0);
        UpdateCrystalCloseUp(kHallStepFade, false);
        break;
    default:
        break;
    }
}

// ---- The opening and Baltazar's talks ----

void CE_AncestralHall::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // The name is the wide form of kOpeningMovie, so the two have to change together. Setting the
    // flag is what ends the opening's only line; without it the hall would stay hidden for as long
    // as that line lasts.
    if (movie != nullptr && movie->GetName() == L"EVIL_IN_WINDOW") m_monolog.SetFinishFlag();
}

void CE_AncestralHall::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id == kOpening) {
        // The hall's ambient, started by InitScene, gives way to the movie's own. OnMonologClosed
        // starts it again.
        Tide::StopAmbient();
        if (BaseGameObj* movie = FindObject(kOpeningMovie)) {
            // Drawn above the overlay.
            RemoveFromRender(movie);
            AddToRender(movie, 1);
        }
        PlayMovie(kOpeningMovie, 0.25f);
        PlayAmbientLoop(kOpeningAmbient, false);
    } else if (id == kFirstTalk || id == kSecondTalk) {
        if (CloseUpLoaderBase* baltazar = OpenedCloseUp(kBaltazarCloseUp)) {
            // The talking animation replaces the idle one for the length of the talk;
            // UpdateBaltazarCloseUp swaps them back when the monolog closes.
            baltazar->ShowObject(kBaltazarTalk, 0.0f);
            baltazar->HideObject(kBaltazarIdle, 0.0f);
        }
    }
}

void CE_AncestralHall::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    CutSceneMonolog* monolog = m_monolog.Get();
    if (monolog == nullptr) return;
    // The voice is chosen by text key and not by line number, so one table serves both talks and
    // the order of their lines does not matter.
    const std::wstring key = monolog->GetCurrentTextKey();
    for (const TalkVoice& voice : kTalkVoices)
        if (key == voice.key) {
            PlayVoice(voice.file);
            return;
        }
}

void CE_AncestralHall::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    // Only the opening has a movie to stop and a hidden world to bring back; the talks need
    // nothing until they close.
    if (id != kOpening) return;
    if (auto* movie = FindObjectAs<MovieObj>(kOpeningMovie)) {
        movie->StopMovie(0.25f);
        movie->FadeTo(0, 0.25f, 0);
    }
    hideWorld = false;
}

void CE_AncestralHall::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id == kOpening) {
        PlayAmbientLoop(kHallAmbient, true);
        JournalSystem::AddNote(true, kOpeningNote, this);
        // Stored only now, when the opening is over, so that InitScene does not start it again.
        SetSceneBool(kOpeningSeenKey, true);
    } else if (id == kFirstTalk || id == kSecondTalk) {
        UpdateBaltazarCloseUp(false);
    }
    // Runs for each monolog, so a talk closed in the middle of a line does not leave its voice
    // playing.
    StopVoice();
}

} // namespace Tide
