/*
 * Runs a room where an eel powers a mechanism and a lens and a memory card complete a projector,
 * which then plays a film of memories and yields a decoder. Handlers save each step as a scene
 * bool and call one of three Restore methods, which redraw a close-up and its part of the room
 * from those bools; the step must therefore be saved first. The eel, lens and card may go in in
 * any order, and the last of them starts the memories. Timed events carry the eel's release, and
 * monolog and movie callbacks carry the film to its closing note.
 */
#include "content/chapter3/CH3_Velkor_Room.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DifficultyMode.h"
#include "scenes/ImagePlayer.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/PickUpObject.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"

#include <vector>

namespace Tide {

namespace velkor_room {

// The room.
constexpr const char* kEmptyLensPicture = "CH3-Velkor-room_emptylens_f";
constexpr const char* kPaperPicture = "CH3-Velkor-room_paper_f";
constexpr const char* kLeverPicture = "CH3-Velkor-room_lever_f";
constexpr const char* kPowerGlow = "CH3-Velkor-room_electrisity_lm2";
constexpr const char* kEelGlow = "CH3-Velkor-room_ugor_lm2";
constexpr const char* kEelInCage = "seq_VelkorChamber_Eel_Idle";
constexpr const char* kSparks = "part_Electricity";
constexpr const char* kLensInRoom = "CH3-Velkor-room_lens_f";
constexpr const char* kCardInRoom = "CH3-Velkor-room_plastina_f";
constexpr const char* kMemoriesMovie = "video_memories";

// The close-ups.
constexpr const char* kPaperInCloseUp = "CH3-Velkor-room-CU-Drawing_paper_f";
// Frame sequences of the mechanism's close-up: the first runs once the eel is in, the other two
// only during its release.
constexpr const char* kSocketIdle = "seq_VelkorChamberCU_IDLE";
constexpr const char* kEelOut = "seq_VelkorChamberVykydEel";
constexpr const char* kCageOpen = "seq_VelkorChamberVykydKlitka";
constexpr const char* kSocketGlow = "CH3-Velkor-room-CU-Mechanism_light-ugor_lm2";
constexpr const char* kLensInProjector = "CH3-Velkor-room-CU-Projector_CH3-FULL-LENS_f";
constexpr const char* kCardInProjector = "CH3-Velkor-room-CU-Projector_CH3-MEMORY-CARD_f";

// What HeldItem is compared with to tell an empty hand from a wrong item.
constexpr const wchar_t* kVelkorNothing = L"NOTHING";
constexpr const wchar_t* kAquapolisAmbient = L"Res/Sounds/Music/ambients/aquapolis_amb.ogg";
constexpr const wchar_t* kMemoriesAmbient = L"Res/Sounds/Music/ambients2/velkor_memories.ogg";
constexpr const wchar_t* kMemoriesVoice = L"Res/Sounds/voices/CH3-VelkorRoom/Velkor_03.ogg";
constexpr const char* kPowerLoop = "CH3-Velkor-Room/electricity_loop";

bool Step(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Sets the picture either way instead of only showing it, so the result does not depend on what
// was drawn before. The close-up must not be null.
void ShowIf(CloseUpLoaderBase* closeUp, const char* name, bool shown, float fadeTime) {
    if (shown)
        closeUp->ShowObject(name, fadeTime);
    else
        closeUp->HideObject(name, fadeTime);
}

// Takes a null effect so that the result of a search can be passed in directly.
void StartEffect(MagicParticleEffect* effect) {
    if (effect != nullptr) effect->Start();
}

// Plays a frame player of the close-up from its first frame; a close-up drawn without it plays on.
void PlayFrames(CloseUpLoaderBase* closeUp, const char* name) {
    if (closeUp->FindImagePlayer(name) != nullptr) closeUp->PlayImagePlayer(name, 0.0f);
}

} // namespace velkor_room

using namespace velkor_room;

CH3_Velkor_Room::CH3_Velkor_Room(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH3_Velkor_Room::Create(TideAppBase* app) {
    return new CH3_Velkor_Room(app, kBackSceneId);
}

// Closes whichever close-up is current, and does nothing when there is none.
void CH3_Velkor_Room::CloseCurrentCloseUp() {
    if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
}

// ---- Entering ----

void CH3_Velkor_Room::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kAquapolisAmbient, true);
    // All three run with no fade, so the room appears in its saved state at once.
    RestoreDrawing(0.0f);
    RestoreMechanism(0.0f);
    RestoreProjector(0.0f);
    // The mechanism is whole but its memories were never seen to their end (the game was quit
    // during them): they play again, and their note comes with their end.
    if (Step(kEelUsedKey) && Step(kLensUsedKey) && Step(kCardUsedKey) &&
        JournalSystem::GetNoteState(kNoteMemories) == JournalSystem::kAbsent)
        StartMemories();
}

// ---- Restore routines ----

void CH3_Velkor_Room::RestoreDrawing(float fadeTime) {
    // The lens and the paper can be dealt with in either order. Each one hides its own picture in
    // the room, and only both together close the close-up and switch off the catcher that leads to
    // it. With the lens taken and the paper unread, the drawing can still be opened.
    const bool lensTaken = Step(kLensTakenKey);
    const bool paperRead = Step(kPaperReadKey);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kDrawingCloseUp)) {
        if (paperRead) {
            closeUp->HideObject(kPaperInCloseUp, fadeTime);
            closeUp->DisableCatcher(kPaperCatcher);
        }
        if (lensTaken && paperRead) closeUp->Close();
    }
    if (lensTaken) HideObject(kEmptyLensPicture, fadeTime, 0.0f);
    if (paperRead) HideObject(kPaperPicture, fadeTime, 0.0f);
    if (lensTaken && paperRead) DisableCatcher(kDrawingCatcher);
}

// Follows the same pattern with the lever and the eel: the close-up is shut for good only when the
// lever is taken and the eel is in. Until then either one can still be done.
void CH3_Velkor_Room::RestoreMechanism(float fadeTime) {
    const bool leverTaken = Step(kLeverTakenKey);
    const bool eelUsed = Step(kEelUsedKey);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kMechanismCloseUp)) {
        // With the eel in, the socket goes straight to its idle sequence and sparks and takes no
        // further eel; the release sequences belong to OnEvent and are not replayed here.
        if (eelUsed) {
            PlayFrames(closeUp, kSocketIdle);
            StartEffect(closeUp->FindParticleEffectExt(kSparks));
            closeUp->DisableCatcher(kEelCatcher);
        } else {
            closeUp->HideObject(kSocketGlow, fadeTime);
        }
        if (leverTaken && eelUsed) closeUp->Close();
    }
    if (leverTaken) HideObject(kLeverPicture, fadeTime, 0.0f);
    // Power in the room depends on the eel alone, so the sound, sparks and glows run even while
    // the lever is still waiting in the close-up.
    if (eelUsed) {
        LoopSound(kPowerLoop, 5.0f);
        StartEffect(FindObjectAs<MagicParticleEffect>(kSparks));
        ShowObject(kPowerGlow, fadeTime, 0.0f);
        ShowObject(kEelGlow, fadeTime, 0.0f);
        ShowObject(kEelInCage, 0.0f, 0.0f);
    } else {
        HideObject(kEelInCage, 0.0f, 0.0f);
        HideObject(kPowerGlow, fadeTime, 0.0f);
        HideObject(kEelGlow, fadeTime, 0.0f);
    }
    if (leverTaken && eelUsed) DisableCatcher(kMechanismCatcher);
}

// Draws the lens and the card separately, since either may go in first, and then decides which
// catcher is live. The decoder needs lens, card and eel together. With lens and card in but no
// eel, both catchers are off and the projector waits for power.
void CH3_Velkor_Room::RestoreProjector(float fadeTime) {
    const bool lensIn = Step(kLensUsedKey);
    const bool cardIn = Step(kCardUsedKey);
    const bool decoderTaken = Step(kDecoderTakenKey);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kProjectorCloseUp)) {
        ShowIf(closeUp, kLensInProjector, lensIn, fadeTime);
        ShowIf(closeUp, kCardInProjector, cardIn, fadeTime);
        if (lensIn && cardIn) {
            closeUp->DisableCatcher(kLensCardCatcher);
            if (Step(kEelUsedKey))
                closeUp->EnableCatcher(kDecoderCatcher);
            else
                closeUp->DisableCatcher(kDecoderCatcher);
        } else {
            closeUp->DisableCatcher(kDecoderCatcher);
        }
        // The decoder is the last thing to take here, so its step alone closes the close-up.
        if (decoderTaken) closeUp->Close();
    }
    if (lensIn)
        ShowObject(kLensInRoom, fadeTime, 0.0f);
    else
        HideObject(kLensInRoom, fadeTime, 0.0f);
    if (cardIn)
        ShowObject(kCardInRoom, fadeTime, 0.0f);
    else
        HideObject(kCardInRoom, fadeTime, 0.0f);
    // Must come after the lens block above, which has just shown the lens because its step is
    // still set. The lens picture is hidden again, while the card's picture is left as it was.
    if (decoderTaken) {
        HideObject(kLensInRoom, fadeTime, 0.0f);
        DisableCatcher(kProjectorCatcher);
    }
}

// ---- Close-ups ----

void CH3_Velkor_Room::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kDrawingCloseUp) {
        HoMsg::ShowText(L"CH3-Velkor-Room-DrawingCU_OPENED", 0.0f);
        RestoreDrawing(0.0f);
    } else if (closeUpName == kMechanismCloseUp) {
        HoMsg::ShowWrongItem(L"CH3-Velkor-Room-MechanismCU_OPENED", 0.0f);
        RestoreMechanism(0.0f);
    } else if (closeUpName == kProjectorCloseUp) {
        // The opening hint is given only while the lens or the card is missing.
        if (!(Step(kLensUsedKey) && Step(kCardUsedKey)))
            HoMsg::ShowWrongItem(L"CH3-Velkor-Room-ProjectorCU_OPENED", 0.0f);
        RestoreProjector(0.0f);
    }
}

// Both notes are asked for whenever the drawing closes, whether the player closed it or
// RestoreDrawing did, and whether or not anything was taken.
void CH3_Velkor_Room::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId != kDrawingCloseUp) return;
    JournalSystem::AddNote(true, kNoteDrawing, this);
    JournalSystem::AddNote(true, kNoteDrawingAfter, this);
}

void CH3_Velkor_Room::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    // The pick-up is recognised by the object's name and not by the item id, so nothing can be
    // decided without an object.
    if (object == nullptr) return;
    const std::wstring name = object->GetName();
    if (name == L"inv_CH3-EMPTY-PROJECTOR-LENS_o") {
        SetSceneBool(kLensTakenKey, true);
        MarkHintDone(kHintTakeLens);
        RestoreDrawing(kStepFade);
    } else if (name == L"inv_CH3-PLATE_o") {
        SetSceneBool(kLeverTakenKey, true);
        MarkHintDone(kHintTakeLever);
        // If the eel is already in, this refresh also closes the close-up and turns off its
        // catcher.
        RestoreMechanism(kStepFade);
    }
}

void CH3_Velkor_Room::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    // Read once before a branch consumes the hand item, so the comparisons below see what the
    // player clicked with.
    const std::wstring held = HeldItem();
    InventoryPanelBase* panel = GetInventoryPanel();
    if (name == kEelCatcher) {
        CloseUpLoaderBase* closeUp = OpenedCloseUp(kMechanismCloseUp);
        if (closeUp == nullptr) return;
        if (held == kCagedEel) {
            // Saved before the release is played, so a quit during it leaves a powered mechanism
            // at the next entry and the consumed eel is not asked for again.
            SetSceneBool(kEelUsedKey, true);
            MarkHintDone(kHintPutEel);
            if (panel != nullptr) panel->ConsumeHandItem();
            // Stays raised across both timed events and is lowered at kEventPowerOn.
            SetGuiLevel(1);
            PlaySound("CH3-Velkor-Room/put_eel");
            PlayFrames(closeUp, kEelOut);
            PlayFrames(closeUp, kCageOpen);
            // First of two equal waits: kEventEelReleased comes after kEelStepSeconds and posts
            // kEventPowerOn for the same time later, so the power is on after twice that time.
            // RestoreMechanism is left until then, because it would start the idle sequence over
            // the release.
            PostSceneEvent(kEventEelReleased, kEelStepSeconds);
        } else if (held == kVelkorNothing) {
            HoMsg::ShowWrongItem(L"CH3_Velkor_Room_NEED_USE_EEL_BB", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kLensCardCatcher) {
        const bool lensIn = Step(kLensUsedKey);
        const bool cardIn = Step(kCardUsedKey);
        if (held == kLens) {
            SetSceneBool(kLensUsedKey, true);
            PlaySound("CH3-Velkor-Room/insert_lens");
            MarkHintDone(kHintPutLens);
            if (panel != nullptr) panel->ConsumeHandItem();
            RestoreProjector(kStepFade);
        } else if (held == kMemoryCard) {
            SetSceneBool(kCardUsedKey, true);
            PlaySound("CH3-Velkor-Room/insert_memory_card");
            MarkHintDone(kHintPutCard);
            if (panel != nullptr) panel->ConsumeHandItem();
            RestoreProjector(kStepFade);
        } else if (held == kEmptyLens) {
            HoMsg::ShowWrongItem(L"CH3_Velkor_Room_NEED_USE_EMPTY_LENS_BB", 0.0f);
        } else if (held == kVelkorNothing) {
            // Names the part that is missing: with the card in, the player is told of the lens;
            // with only the lens in, of the memory card; with neither, of both.
            if (cardIn)
                HoMsg::ShowWrongItem(L"CH3_Velkor_Room_NEED_ADD_LENS_BB", 0.0f);
            else if (lensIn)
                HoMsg::ShowWrongItem(L"CH3_Velkor_Room_NEED_ADD_MEMORY_BB", 0.0f);
            else
                HoMsg::ShowWrongItem(L"CH3_Velkor_Room_NEED_USE_LENS_AND_MEMORY_BB", 0.0f);
        } else {
            SayWrongItem();
        }
        // Runs after a click with whatever is held, and returns at once unless this click or an
        // earlier one has completed the pair.
        CheckProjector();
    } else if (name == kDecoderCatcher) {
        // The decoder is given once: a click while the close-up closes gives nothing more.
        if (Step(kDecoderTakenKey)) return;
        SetSceneBool(kDecoderTakenKey, true);
        MarkHintDone(kHintTakeDecoder);
        if (panel != nullptr) panel->AddItem(kDecoder, 200.0f, 200.0f, 64.0f, 64.0f, false);
        RestoreProjector(0.0f);
    } else if (name == kReadPaperCatcher) {
        // Saved first, because RestoreDrawing reads it to hide the paper and, if the lens is
        // already taken, to shut the drawing for good.
        SetSceneBool(kPaperReadKey, true);
        CloseCurrentCloseUp();
        MarkHintDone(kHintReadPaper);
        RestoreDrawing(kStepFade);
    }
}

// Handles the moment when lens and card are both in. If the eel is in place the memories start; if
// not, the player is told of the missing power and OnEvent starts them later, once the eel is in.
void CH3_Velkor_Room::CheckProjector() {
    const bool lensIn = Step(kLensUsedKey);
    const bool cardIn = Step(kCardUsedKey);
    if (!(lensIn && cardIn)) return;
    CloseCurrentCloseUp();
    if (Step(kEelUsedKey))
        StartMemories();
    else
        HoMsg::ShowWrongItem(L"CH3_Velkor_Room_NEED_ADD_ELECTRICITY_BB", 0.0f);
}

// ---- The eel ----

void CH3_Velkor_Room::OnEvent(int id) {
    if (id == kEventEelReleased) {
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kMechanismCloseUp)) {
            // Clears the two release sequences before the idle one and the glow take their place.
            for (const char* sequence : {kCageOpen, kEelOut}) {
                if (ImagePlayer* player = closeUp->FindImagePlayer(sequence)) player->Stop();
                closeUp->HideObject(sequence, 0.0f);
            }
            if (ImagePlayer* idle = closeUp->FindImagePlayer(kSocketIdle))
                idle->PlayForDuration(kEelStepSeconds);
            StartEffect(closeUp->FindParticleEffectExt(kSparks));
            closeUp->ShowObject(kSocketGlow, 0.0f);
        }
        // Posted outside the close-up check, so the GUI level is lowered even if the close-up is
        // no longer there.
        PostSceneEvent(kEventPowerOn, kEelStepSeconds);
    } else if (id == kEventPowerOn) {
        SetGuiLevel(0);
        CloseCurrentCloseUp();
        const bool lensIn = Step(kLensUsedKey);
        const bool cardIn = Step(kCardUsedKey);
        // The reminder about both parts is given only when neither is in and the hard mode value
        // is 0.
        if (!lensIn && !cardIn && GetHardMode() == 0)
            HoMsg::ShowText(L"CH3_Velkor_Room_NEED_ADD_LENS_AND_MEMORY_BB", 0.0f);
        RestoreMechanism(kStepFade);
        // Covers the order in which the eel comes last; CheckProjector covers the lens or the card
        // coming last.
        if (Step(kEelUsedKey) && lensIn && cardIn) StartMemories();
    }
}

// ---- The memories ----

void CH3_Velkor_Room::StartMemories() {
    const std::vector<MonologLine> lines = {
        MonologLine{L"TT_CH3_Velkor_Room_MEMORIES", 18.0f, 18.0f, true, -1.0f},
        MonologLine{L"TT_CH3_Velkor_Room_MEMORIES_2", 22.0f, 22.0f, true, -1.0f},
        MonologLine{L"TT_CH3_Velkor_Room_MEMORIES_3", 12.0f, 12.0f, true, -1.0f},
        MonologLine{L"TT_CH3_Velkor_Room_MEMORIES_4", 1000.0f, 11.0f, true, -1.0f}};
    auto* monolog = new CutSceneMonolog(this, 2, kMemoriesMonolog, lines, this, false, true, true, false);
    monolog->ShowLineText();
    // Kept so that OnMovieFinished can tell the monolog to finish.
    m_monolog = monolog->GetRef();
}

void CH3_Velkor_Room::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id != kMemoriesMonolog) return;
    // The film and its own ambient loop begin with the first line, not when the monolog is
    // created. OnMonologClosed puts the room's ambient back.
    Tide::StopAmbient();
    if (auto* movie = FindObjectAs<MovieObj>(kMemoriesMovie)) movie->PlayMovie();
    PlayAmbientLoop(kMemoriesAmbient, true);
}

void CH3_Velkor_Room::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    if (id == kMemoriesMonolog && line == 0) PlayVoice(kMemoriesVoice);
}

void CH3_Velkor_Room::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // Ties the text to the picture: when the film ends, the monolog is flagged to finish. Other
    // movies do not touch it.
    if (movie != nullptr && movie->GetName() == L"video_memories") m_monolog.SetFinishFlag();
}

// Clears away the voice and the film, which may still be running when the lines are done, and then
// leads the player back to the projector. Opening that close-up calls RestoreProjector, and with
// all three parts in, this makes the decoder available.
void CH3_Velkor_Room::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id != kMemoriesMonolog) return;
    StopVoice();
    if (auto* movie = FindObjectAs<MovieObj>(kMemoriesMovie)) {
        movie->StopMovie(0.0f);
        movie->SetVisible(false);
    }
    // The projector opens by itself, as the player's click on it would open it.
    if (MotionCatcher* projector = FindCatcher(kProjectorCatcher))
        projector->OnMouseDown(projector, projector->GetX(), projector->GetY(), 0, 1);
    HoMsg::ShowText(L"CH3_Velkor_Room_AFTER_MEMORIES_BB", 0.0f);
}

void CH3_Velkor_Room::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id != kMemoriesMonolog) return;
    // This note also marks the memories as seen: InitScene plays them again while it is absent, so
    // it is added only here, at the close of the monolog, and not when they start.
    JournalSystem::AddNote(true, kNoteMemories, this);
    RestoreProjector(kStepFade);
    PlayAmbientLoop(kAquapolisAmbient, true);
}

} // namespace Tide
