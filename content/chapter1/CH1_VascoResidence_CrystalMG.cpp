/*
 * Runs the crystal lock as a three-state scene: locked, playing and solved. The constructor builds
 * the sources and their rings, CreateObject then gives them their pictures, beams and lights by
 * matching parts of node names, and InitScene brings everything into line with the saved state.
 * During play a ring click blocks input and posts a turn-done event; that event redraws the beams,
 * saves the angles and either gives input back or posts the win, which in turn posts the leave.
 * The angles live in the shared Rings model, so the alignment test reads them there and not from
 * the pictures.
 */
#include "content/chapter1/CH1_VascoResidence_CrystalMG.h"

#include "content/chapter1/CH1_VascoResidence_CrystalMGApplyObj.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGCrystalHub.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGDiskObj.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGGameObj.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGRayObj.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGRings.h"
#include "content/shared/LocationState.h"
#include "content/shared/MiniGamePieces.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneLightMap.h"
#include "scenes/SceneNodeRecord.h"

#include <vector>

namespace Tide {

namespace {

using CrystalGame = CH1_VascoResidence_CrystalMG;

bool CrystalHas(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

// Paused, its pending steps dropped, transparent at once.
void Darken(SceneLightMap* light) {
    // Callers may pass null, as InitScene does with a final line that no node has created.
    if (light == nullptr) return;
    light->CancelAllTimers();
    light->Pause();
    light->FadeTo(0, 0.0f, Linear);
}

} // namespace

// The ring model has to exist before the sources: GameObj reads its exit and trail points from it
// while being constructed, and DiskObj reads its start angle.
CrystalGame::CH1_VascoResidence_CrystalMG(TideAppBase* app)
    : MiniGameSceneBase(app, kParentId, false), m_rings(std::make_unique<Rings>()),
      m_hub(std::make_unique<CrystalHub>(this)) {
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_finalLine);
    for (int s = 0; s < Rings::kSources; ++s) {
        auto* source = new GameObj(this, s);
        for (int r = 0; r < Rings::kRingsPerSource; ++r)
            source->AddDisk(new GameObj::DiskObj(this, source, r));
        m_sources.push_back(source);
    }
}

// Defaulted here and not in the header, because unique_ptr needs the full definitions of Rings and
// CrystalHub to delete them.
CrystalGame::~CH1_VascoResidence_CrystalMG() = default;

QuenScene* CrystalGame::Create(TideAppBase* app) {
    return new CH1_VascoResidence_CrystalMG(app);
}

// ---- Building ----

BaseGameObj* CrystalGame::CreateObject(const std::string& objectName, const SceneNodeRecord& node) {
    // The ring was made and queued by the constructor, so its node only dresses it. A name without
    // a matching source or ring gives null.
    if (CrystalHas(objectName, "_ring-")) {
        GameObj* source = FindSource(ParseTrailingIndex(objectName, 1, 5));
        GameObj::DiskObj* disk =
            source != nullptr ? source->FindDisk(ParseTrailingIndex(objectName, 1, 3)) : nullptr;
        if (disk == nullptr) return nullptr;
        disk->TakeNode(node);
        return disk;
    }
    // The numbers are source indexes: 0 violet, 1 green, 2 orange. The table order does not
    // matter, but the indexes must agree with the colour and star light tables below.
    const std::pair<const char*, int> colourLines[] = {
        {"_violet-line_f", 0}, {"_orange-line_f", 2}, {"_green-line_f", 1}};
    for (const auto& [part, index] : colourLines)
        if (CrystalHas(objectName, part)) {
            GameObj* source = FindSource(index);
            // One node yields two beams, the coloured one and the false trail; only the coloured
            // one is returned.
            return source != nullptr ? source->MakeColourLines(node) : nullptr;
        }
    if (CrystalHas(objectName, "_workingline-")) {
        GameObj* source = FindSource(ParseTrailingIndex(objectName, 1, 3));
        return source != nullptr ? source->MakeWorkingLine(node) : nullptr;
    }
    if (CrystalHas(objectName, "_final-linel_lm2")) {
        m_finalLine = CreateSceneLightMap(this, node);
        Darken(m_finalLine);
        return m_finalLine;
    }
    const std::pair<const char*, int> colourLights[] = {
        {"_light-green_lm2", 1}, {"_light-violet_lm2", 0}, {"light-orange_lm2", 2}};
    for (const auto& [part, index] : colourLights)
        if (CrystalHas(objectName, part)) {
            SceneLightMap* light = CreateSceneLightMap(this, node);
            Darken(light);
            m_hub->SetColourLight(light, index);
            return light;
        }
    const std::pair<const char*, int> starLights[] = {
        {"_light-star-down_lm2", 1}, {"_light-star-top_lm2", 2}, {"_light-star-right_lm2", 0}};
    for (const auto& [part, index] : starLights)
        if (CrystalHas(objectName, part)) {
            SceneLightMap* light = CreateSceneLightMap(this, node);
            Darken(light);
            if (GameObj* source = FindSource(index)) source->SetStarLight(light);
            return light;
        }
    return nullptr;
}

AnimSprite* CrystalGame::CreateNodeSprite(CH1_VascoResidence_CrystalMG* scene, BaseGameObj* object) {
    auto* sprite = new AnimSprite(scene);
    scene->AddToRender(sprite, 0);
    sprite->Place(object->GetLayer(), object->GetX(), object->GetY(), object->GetWidth(),
                  object->GetHeight());
    // Only a Sprite has an image id to copy; another kind of object passes on just its place, size
    // and rotation.
    if (auto* picture = dynamic_cast<Sprite*>(object)) sprite->SetImage(picture->GetImageId());
    sprite->SetRotation(object->GetRotation());
    return sprite;
}

void CrystalGame::InitScene() {
    MiniGameSceneBase::InitScene();
    // The loader queued each light a second time, which asks its flicker timer to go at the next
    // tick; that request is carried out now, so that a light switched on below keeps its new timer.
    std::vector<SceneLightMap*> lights{m_finalLine};
    for (int i = 0; i < CrystalHub::kLights; ++i)
        lights.push_back(m_hub->GetColourLight(i));
    for (GameObj* source : m_sources)
        lights.push_back(source->GetStarLight());
    for (SceneLightMap* light : lights)
        if (light != nullptr) light->Update(light->GetTime());
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    Darken(m_finalLine);
    // The template is only a pattern for the beam caps. Hiding it does not hide them, since
    // MakeCaps gives each copy the alpha of its beam.
    if (BaseGameObj* capTemplate = FindObject(kCapTemplate)) capTemplate->SetAlpha(0);
    for (GameObj* source : m_sources) {
        // Init makes the caps and sets the ends, so it has to run before UpdateColourBeam fades
        // the beam and its caps together.
        source->Init();
        source->UpdateColourBeam(0.0f);
    }
    switch (GetGameState()) {
    case kLocked:
        // Init has just resumed the star lights and traced the beams, so a locked vault switches
        // them off again at once.
        for (GameObj* source : m_sources)
            source->Switch(false, 0.0f);
        m_applyObj = new ApplyObj(this);
        // Stores the start angles, so that a later LoadDisks finds them. A missing key would read
        // as 0, the angle of an aligned ring.
        SaveDisks();
        break;
    case kPlaying:
        if (BaseGameObj* patch = FindObject(kCrystalPatch)) patch->SetAlpha(0);
        LoadDisks();
        // LoadDisks retraces the working line and the false trail but leaves the coloured beam
        // alone, so it is matched to the loaded angles here.
        for (GameObj* source : m_sources)
            source->UpdateColourBeam(0.0f);
        break;
    case kSolved:
        // Input stays blocked: a solved vault is only shown for a moment before the scene leaves.
        SetGuiLevel(1);
        LoadDisks();
        PostSceneEvent(kEventLeave, kSolvedLeaveDelay);
        break;
    default:
        break;
    }
}

// Clears the pointers to obj before the base class handles the deletion. A source is taken out of
// the list first, so the loop after it does not call into the one being deleted.
void CrystalGame::DeleteObject(BaseGameObj* obj) {
    if (obj != nullptr) {
        std::erase_if(m_sources, [obj](GameObj* source) { return obj == static_cast<BaseGameObj*>(source); });
        for (GameObj* source : m_sources)
            source->Forget(obj);
        m_hub->Forget(obj);
    }
    MiniGameSceneBase::DeleteObject(obj);
}

// ---- The game ----

CrystalGame::GameObj* CrystalGame::FindSource(int index) const {
    // Searches by the stored index and not by position, because DeleteObject can shorten the list.
    for (GameObj* source : m_sources)
        if (source->GetIndex() == index) return source;
    return nullptr;
}

bool CrystalGame::AllSourcesAligned() const {
    return m_rings->AllAligned();
}

void CrystalGame::SaveDisks() const {
    for (const GameObj* source : m_sources)
        source->SaveDisks();
}

void CrystalGame::LoadDisks() {
    for (GameObj* source : m_sources)
        source->LoadDisks();
}

void CrystalGame::OnCrystalPlaced() {
    PlaySound(kInsertSound);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    MarkHintDone(kCrystalHint);
    if (BaseGameObj* patch = FindObject(kCrystalPatch)) patch->FadeTo(0, kPatchFadeSeconds, Linear);
    SetGameState(kPlaying);
    for (GameObj* source : m_sources)
        source->Switch(true, kSwitchOnSeconds);
    // This call comes from inside m_applyObj itself, through OnPartApplied, so its removal is left
    // until last.
    if (m_applyObj != nullptr) m_applyObj->Remove();
}

void CrystalGame::OnRingClicked() {
    SetGuiLevel(1);
    PostSceneEvent(kEventTurnDone, kTurnDoneDelay);
}

void CrystalGame::OnEvent(int id) {
    switch (id) {
    case kEventWin:
        PlaySound(kVaultSound);
        SetGameState(kSolved);
        MarkHintDone(kVaultHint);
        if (m_finalLine != nullptr) {
            m_finalLine->CancelAllTimers();
            m_finalLine->Resume();
        }
        PostSceneEvent(kEventLeave, kLeaveDelay);
        break;
    case kEventLeave:
        PressBackCatcher();
        break;
    case kEventTurnDone:
        // On a win the input level stays at 1, so no ring can be turned between the last turn and
        // the leave. The win waits 0.3 seconds, as long as the coloured beams take to fade in
        // below.
        if (AllSourcesAligned())
            PostSceneEvent(kEventWin, kWinDelay);
        else
            SetGuiLevel(0);
        for (GameObj* source : m_sources) {
            source->UpdateColourBeam(kBeamSeconds);
            source->UpdateBeam();
        }
        SaveDisks();
        break;
    default:
        break;
    }
}

// Leaves the scene by handing the back area's listener a made-up single left click (button 0, one
// click). Nothing happens if the area is absent, disabled or has no listener.
void CrystalGame::PressBackCatcher() {
    MotionCatcherTeleport* back = GetBackCatcher();
    if (back == nullptr || back->IsDisabled() || back->GetMouseListener() == nullptr) return;
    back->GetMouseListener()->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
}

void CrystalGame::Skip() {
    MiniGameSceneBase::Skip();
    // A turn still under way brings no second win.
    CancelEvent(kEventTurnDone);
    SetGuiLevel(1);
    // Every ring gets its target angle before the first beam is traced. The model takes the angles
    // at once, so the beams are drawn for the solved lock while the pictures still turn.
    for (GameObj* source : m_sources)
        source->SolveDisks(kSkipTurnSeconds);
    for (GameObj* source : m_sources) {
        source->UpdateColourBeam(kSkipBeamSeconds);
        source->UpdateBeam();
    }
    // The 0.5 second wait outlasts both the 0.3 second turn and the 0.4 second beam fade.
    PostSceneEvent(kEventWin, kSkipWinDelay);
}

void CrystalGame::Reset() {
    // A turn still under way gives no input back before the rings are home.
    CancelEvent(kEventTurnDone);
    SetGuiLevel(1);
    // Input returns after the same 0.5 seconds that the rings take to turn home.
    SetGuiLevelDelayed(0, kResetSeconds);
    for (GameObj* source : m_sources)
        source->ResetDisks(kResetSeconds);
    // The model already holds the start angles although the pictures are still moving, so saving
    // need not wait.
    SaveDisks();
}

} // namespace Tide
