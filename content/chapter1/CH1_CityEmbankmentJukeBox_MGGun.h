#pragma once
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MG.h"
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"

#include <vector>

namespace Tide {

struct SceneNodeRecord;

// The juke-box's launcher, made from its scene node. A click turns it to its next aim (the aims
// are walked up and down and back again); the fire catcher shoots a ball from its muzzle along the
// aim. The aim and the walking direction are saved.
class CH1_CityEmbankmentJukeBox_MG::Gun : public Sprite, public ObjMouseListener {
public:
    // The muzzle at aim 0, in scene pixels; it turns with the gun about its pivot.
    static constexpr float kMuzzleX = 507.29f;
    static constexpr float kMuzzleY = 575.0f;
    static constexpr float kStepSeconds = 0.25f;
    static constexpr float kBallLifetime = 8.0f;

    Gun(CH1_CityEmbankmentJukeBox_MG* scene, const SceneNodeRecord& node);

    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    void AddAngle(float degrees) { m_angles.push_back(degrees); }
    void Load();
    void Save();
    // Turns to the aim `index` over `seconds` and saves.
    void SetAngle(int index, float seconds);
    // The next aim in the walking direction; the direction turns at either end.
    void StepAngle(float seconds);
    // Shoots a ball along the aim.
    Ball* Fire();
    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }

    int GetIndex() const { return m_index; }
    int GetDirection() const { return m_direction; }
    const std::vector<float>& GetAngles() const { return m_angles; }
    // The world point the gun turns about.
    FPoint GetPivot() const;

    // The next aim index and direction after one step from (`index`, `direction`) over `count` aims.
    static void NextAim(int count, int& index, int& direction);
    // Where a ball starts and which way it flies for a gun turned about `pivot` to `degrees`.
    static FPoint Muzzle(FPoint pivot, float degrees, FPoint& direction);

private:
    CH1_CityEmbankmentJukeBox_MG* m_scene;
    std::vector<float> m_angles{0.0f};
    int m_index = 0;
    int m_direction = 1;
    bool m_active = true;
};

} // namespace Tide
