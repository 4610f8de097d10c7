/*
 * Pauses or resumes a scene together with the recharging of its hint button.
 */
#include "hud/SetSceneInputEnabled.h"

#include "engine/KLog.h"
#include "hud/HintPanelBtn.h"
#include "scenes/KeySceneBase.h"
#include "scenes/QuenScene.h"

namespace Tide {

void SetSceneInputEnabled(QuenScene* scene, bool enabled) {
    if (scene == nullptr) {
        logMessage("Tide::SetSceneInputEnabled : WARNING : no scene to %s.", enabled ? "resume" : "pause");
        return;
    }
    scene->SetPaused(!enabled);
    // A scene of another type, or a missing or different button, leaves only the pause change
    // above.
    if (auto* key = dynamic_cast<KeySceneBase*>(scene))
        if (auto* button = dynamic_cast<HintPanelBtn*>(key->GetHintButton()))
            button->SetRechargeEnabled(enabled);
}

} // namespace Tide
