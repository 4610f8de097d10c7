#pragma once
#include "scenes/DreamInteractiveObj.h"

namespace Tide {

// The interactive object scenes make. In a location it ignores clicks while an inventory item is
// held, and the inventory panel steps aside while the object is carried (it comes back when the
// object is dropped or home again); a mini-game keeps its panel. In a hidden-object scene taking
// the object up is no miss.
//
// The mini-game and hidden-object bases are not part of this library's lower layers yet; they
// register what they are here: a query that says a scene is a mini-game, and the call that
// forgives the current click as a miss.
class DreamInteractiveObjExt : public DreamInteractiveObj {
public:
    using SceneQuery = bool (*)(ObjScene* scene);
    using SceneAction = void (*)(ObjScene* scene);

    DreamInteractiveObjExt(ObjScene* scene, AnimSprite* source, BaseGameObj* target,
                           DreamInteractiveObjListener* listener);

    bool IsLocked() override;
    void OnPicked() override;
    void OnDropped() override;
    void OnReturned() override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    // Null forgets the registered function.
    static void SetMiniGameQuery(SceneQuery query);
    static void SetMissForgiver(SceneAction forgive);

private:
    // A location that is no mini-game: the scene whose panel steps aside.
    bool HidesPanel() const;
    void ShowPanel(bool show);
};

} // namespace Tide
