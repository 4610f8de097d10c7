#pragma once
#include "content/chapter2/CH2_CrimsonFlower_MG.h"
#include "content/shared/UniversalDraggerLst.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <vector>

namespace Tide {

struct SceneNodeRecord;

// A point of the flower's root net: a loose one that the player drags, or a fixed anchor of one of
// the two rings. It knows the lines that end at it, to move them with it.
class CH2_CrimsonFlower_MG::Root : public AnimSprite, public ObjMouseListener, public UniversalDraggerLst {
public:
    // Takes its place, size and layer from the node; a loose root also its picture and the mouse.
    Root(CH2_CrimsonFlower_MG* scene, const SceneNodeRecord& node, int index, bool fixed);

    int GetIndex() const { return m_index; }
    bool IsFixed() const { return m_fixed; }
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    const std::vector<Line*>& GetLines() const { return m_lines; }
    void AddLine(Line* line) { m_lines.push_back(line); }
    void ForgetLine(const Line* line);
    void UpdateLines();

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    // Moved by the drag: its lines follow and the net is checked.
    void OnDrag(FPoint& value, bool armed) override;
    // The drag ended: the place is saved.
    void OnDrop() override;

private:
    CH2_CrimsonFlower_MG* m_scene;
    int m_index;
    std::vector<Line*> m_lines;
    bool m_fixed;
    bool m_active = true;
};

} // namespace Tide
