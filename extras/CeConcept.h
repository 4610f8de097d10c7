#pragma once
#include "extras/CeContentDlgBase.h"
#include "framework/ObjMouseListener.h"

#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class QuenScene;
class SceneLightMap;

// The extras screen of the concept art: eight pictures shown one at a time in a frame, an arrow on
// each side stepping through them in a ring (the left one forward, the right one back). The arrows
// glow faintly on their own and fully while the pointer is on them; a pressed arrow vanishes for
// 0.2 s. Every opening starts at the first picture.
class CeConcept : public CeContentDlgBase, public ObjMouseListener {
public:
    static constexpr int kPictureCount = 8;
    // Timer ids: the left and the right arrow show again.
    static constexpr int kLeftTimer = 0;
    static constexpr int kRightTimer = 1;
    static constexpr float kPressSeconds = 0.2f;

    CeConcept(QuenScene* scene, int guiLevel);

    void OnTimer(int id) override;
    void OnClose() override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    int GetIndex() const { return m_index; }
    const std::vector<std::string>& GetPictureIds() const { return m_pictureIds; }
    AnimSprite* GetPicture() const { return m_picture; }
    AnimSprite* GetLeftArrow() const { return m_leftArrow; }
    AnimSprite* GetRightArrow() const { return m_rightArrow; }
    SceneLightMap* GetLeftLight() const { return m_leftLight; }
    SceneLightMap* GetRightLight() const { return m_rightLight; }

private:
    SceneLightMap* AddLight(const std::string& imageId, float x, float y, float width, float height);

    AnimSprite* m_leftArrow = nullptr;
    AnimSprite* m_rightArrow = nullptr;
    SceneLightMap* m_leftLight = nullptr;
    SceneLightMap* m_rightLight = nullptr;
    AnimSprite* m_picture = nullptr;
    int m_index = 0;
    std::vector<std::string> m_pictureIds;
};

} // namespace Tide
