#pragma once
#include "core/FPoint.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMG.h"
#include "framework/AnimSprite.h"

#include <vector>

namespace Tide {

class SceneLightMap;
struct SceneNodeRecord;

// One light source of the crystal lock: its star light, its three rings, the working line from the
// star to where the beam ends, the false trail a beam leaves when it passes the rings without the
// source being aligned, and the coloured beam that joins the crystal once it is. It stands invisible
// on its exit point.
class CH1_VascoResidence_CrystalMG::GameObj : public AnimSprite {
public:
    class DiskObj;
    class RayObj;

    static constexpr int kLayer = 31;
    static constexpr float kTrailFadeSeconds = 0.4f;

    // Queued in the owner's world on the source's exit point.
    GameObj(CH1_VascoResidence_CrystalMG* owner, int index);

    // ---- Set-up ----

    void AddDisk(DiskObj* disk) { m_disks.push_back(disk); }
    DiskObj* FindDisk(int index) const;
    const std::vector<DiskObj*>& GetDisks() const { return m_disks; }
    // The working line from its node.
    RayObj* MakeWorkingLine(const SceneNodeRecord& node);
    // The colour beam and the false-trail beam, both from the colour line's node; the colour beam
    // is returned.
    RayObj* MakeColourLines(const SceneNodeRecord& node);
    void SetStarLight(SceneLightMap* light) { m_starLight = light; }
    // The caps, the colour beam to the crystal, the beam as the rings stand, the star light on.
    void Init();

    // ---- Play ----

    // The star light, the working line and the beams on or off over `seconds`.
    void Switch(bool on, float seconds);
    // The working line to where the beam ends and the false trail where one shows.
    void UpdateBeam();
    // The colour beam and the colour light on while the source is aligned, over `seconds`.
    void UpdateColourBeam(float seconds);
    bool CheckAligned();
    // Every ring to its target or to its start over `seconds`.
    void MoveDisks(bool toTarget, float seconds);
    void SolveDisks(float seconds);
    void ResetDisks(float seconds);
    void SaveDisks() const;
    void LoadDisks();

    int GetIndex() const { return m_index; }
    bool IsAligned() const { return m_aligned; }
    RayObj* GetWorkingLine() const { return m_workingLine; }
    RayObj* GetFalseTrail() const { return m_falseTrail; }
    RayObj* GetColourBeam() const { return m_colourBeam; }
    SceneLightMap* GetStarLight() const { return m_starLight; }
    // The scene deletes one of the source's objects.
    void Forget(BaseGameObj* obj);

private:
    CH1_VascoResidence_CrystalMG* m_owner;
    int m_index;
    bool m_aligned = false;
    RayObj* m_workingLine = nullptr;
    RayObj* m_falseTrail = nullptr;
    RayObj* m_colourBeam = nullptr;
    std::vector<DiskObj*> m_disks;
    SceneLightMap* m_starLight = nullptr;
    FPoint m_trailA, m_trailB, m_trailC;
};

} // namespace Tide
