#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The basement under Vasco's room: a classic search with no puzzle of its own that completes itself.
// As soon as it is set up every object still on its list is found, one after the other as a click
// would find it, and the frame's completion gives the accumulator a second later. It keeps no values
// of its own.
class CE_VascoRoom_BasementHO : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CE-VascoRoom-BasementHO";
    static constexpr const char* kBackSceneId = "CE-VascoPrison";
    static constexpr const char* kRewardItem = "CE-ACCUMULATOR";

    CE_VascoRoom_BasementHO(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator: the scene with the back scene and the find list of the scene table.
    static QuenScene* Create(TideAppBase* app);

    void InitScene() override;
};

} // namespace Tide
