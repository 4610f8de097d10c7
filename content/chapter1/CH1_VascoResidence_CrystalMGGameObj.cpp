/*
 * Joins the rings, beams and star light of one source. The rings' angles are in the shared model;
 * UpdateBeam traces them into the working line and false trail, while UpdateColourBeam shows the
 * coloured beam and the hub's light according to alignment. The two are separate, so a caller that
 * changes angles has to see that both run. Pointers to the parts may be null, either because no
 * node made them or because Forget cleared them.
 */
#include "content/chapter1/CH1_VascoResidence_CrystalMGGameObj.h"

#include "content/chapter1/CH1_VascoResidence_CrystalMGCrystalHub.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGDiskObj.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGRayObj.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGRings.h"
#include "content/shared/MiniGamePieces.h"
#include "scenes/SceneLightMap.h"

namespace Tide {

using GameObj = CH1_VascoResidence_CrystalMG::GameObj;

// The position matters although the object has no picture: the coloured beam and the false trail
// start from it.
GameObj::GameObj(CH1_VascoResidence_CrystalMG* owner, int index)
    : AnimSprite(owner), m_owner(owner), m_index(index) {
    mTypeTag = L"CH1_VascoResidence_CrystalMG::GameObj";
    const Rings::Source& source = owner->GetRingsModel().GetSource(index);
    m_trailA = source.trailA;
    m_trailB = source.trailB;
    m_trailC = source.trailC;
    SetLayer(kLayer);
    SetPosition(source.exit.x, source.exit.y);
    SetSize(1.0f, 1.0f);
    owner->AddToRender(this, 0);
}

GameObj::DiskObj* GameObj::FindDisk(int index) const {
    return index >= 0 && index < static_cast<int>(m_disks.size()) ? m_disks[static_cast<size_t>(index)]
                                                                  : nullptr;
}

GameObj::RayObj* GameObj::MakeWorkingLine(const SceneNodeRecord& node) {
    m_workingLine = new RayObj(m_owner, node);
    return m_workingLine;
}

GameObj::RayObj* GameObj::MakeColourLines(const SceneNodeRecord& node) {
    m_colourBeam = new RayObj(m_owner, node);
    m_falseTrail = new RayObj(m_owner, node);
    return m_colourBeam;
}

void GameObj::Init() {
    // Caps come first, since SetEnds moves only caps that already exist.
    for (RayObj* ray : {m_colourBeam, m_workingLine, m_falseTrail})
        if (ray != nullptr) ray->MakeCaps();
    if (m_colourBeam != nullptr) m_colourBeam->SetEnds(GetX(), GetY(), Rings::kCrystalX, Rings::kCrystalY);
    // Gives the false trail a first position; UpdateBeam moves it when the trace reports a trail.
    if (m_falseTrail != nullptr) m_falseTrail->SetEnds(GetX(), GetY(), m_trailA.x, m_trailA.y);
    UpdateBeam();
    if (m_starLight != nullptr) {
        m_starLight->CancelAllTimers();
        m_starLight->Resume();
    }
}

// ---- Play ----

void GameObj::Switch(bool on, float seconds) {
    SwitchLightMap(m_starLight, on, seconds);
    // Switching on shows the working line in any case but leaves the false trail and the coloured
    // beam to the ring angles. Switching off hides all three whatever the angles are.
    if (on) {
        if (m_workingLine != nullptr) m_workingLine->Show(true, seconds);
        UpdateBeam();
        UpdateColourBeam(seconds);
        return;
    }
    for (RayObj* ray : {m_workingLine, m_falseTrail, m_colourBeam})
        if (ray != nullptr) ray->Show(false, seconds);
}

bool GameObj::CheckAligned() {
    m_aligned = m_owner->GetRingsModel().IsAligned(m_index);
    return m_aligned;
}

void GameObj::UpdateBeam() {
    const Rings::Beam beam = m_owner->GetRingsModel().TraceBeam(m_index);
    CheckAligned();
    if (m_falseTrail != nullptr) {
        // Without a trail the old ends are kept, so the beam fades out where it stood.
        if (beam.trail) m_falseTrail->SetEnds(GetX(), GetY(), beam.trailEnd.x, beam.trailEnd.y);
        m_falseTrail->Show(beam.trail, kTrailFadeSeconds);
    }
    if (m_workingLine != nullptr) {
        // The working line starts at the star light; the source's exit point stands in when there
        // is none.
        const float fromX = m_starLight != nullptr ? m_starLight->GetX() : GetX();
        const float fromY = m_starLight != nullptr ? m_starLight->GetY() : GetY();
        m_workingLine->SetEnds(fromX, fromY, beam.end.x, beam.end.y);
    }
}

void GameObj::UpdateColourBeam(float seconds) {
    // Asks the model afresh, so the beam does not depend on a flag left over from an earlier
    // angle.
    CheckAligned();
    if (m_colourBeam != nullptr) m_colourBeam->Show(m_aligned, seconds);
    m_owner->GetHub().SwitchColourLight(m_aligned, m_index, seconds);
}

void GameObj::MoveDisks(bool toTarget, float seconds) {
    // Only a provisional value: the next CheckAligned replaces it with the model's answer.
    m_aligned = toTarget;
    for (DiskObj* disk : m_disks) {
        if (disk == nullptr) continue;
        if (toTarget)
            disk->GoToTarget(seconds);
        else
            disk->GoToStart(seconds);
    }
}

// Unlike ResetDisks this does not retrace the beam; Skip does so once the rings of all sources are
// set.
void GameObj::SolveDisks(float seconds) {
    MoveDisks(true, seconds);
}

void GameObj::ResetDisks(float seconds) {
    MoveDisks(false, seconds);
    UpdateBeam();
}

void GameObj::SaveDisks() const {
    for (const DiskObj* disk : m_disks)
        if (disk != nullptr) disk->Save();
}

void GameObj::LoadDisks() {
    for (DiskObj* disk : m_disks)
        if (disk != nullptr) disk->Load();
    UpdateBeam();
}

void GameObj::Forget(BaseGameObj* obj) {
    // A beam that is not itself obj is still asked, because obj may be one of its caps.
    for (RayObj** ray : {&m_workingLine, &m_falseTrail, &m_colourBeam}) {
        if (*ray == nullptr) continue;
        if (static_cast<BaseGameObj*>(*ray) == obj)
            *ray = nullptr;
        else
            (*ray)->Forget(obj);
    }
    // The slot is emptied and not erased, because FindDisk uses the position as the ring's index.
    for (DiskObj*& disk : m_disks)
        if (static_cast<BaseGameObj*>(disk) == obj) disk = nullptr;
    if (static_cast<BaseGameObj*>(m_starLight) == obj) m_starLight = nullptr;
}

} // namespace Tide
