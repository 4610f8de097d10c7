/*
 * Declares one empty hook per editable value, so an implementing class overrides only those it
 * handles. No hook returns anything, so a caller cannot tell whether a value was applied.
 */
#pragma once
#include <string>

namespace Tide {

// A forward declaration is enough, as only pointers to the object are passed here.
class BaseGameObj;

// The editing interface of a scene-layout tool: each operation applies a value to an object of the
// scene. The game itself never drives it; every operation does nothing by default.
class GT_SettingsDlgListener {
public:
    // Virtual, so that deleting an implementation through this interface runs its own destructor.
    virtual ~GT_SettingsDlgListener() = default;
    virtual void OnPosXChanged(BaseGameObj*, float) {}
    virtual void OnPosYChanged(BaseGameObj*, float) {}
    virtual void OnWidthChanged(BaseGameObj*, float) {}
    virtual void OnHeightChanged(BaseGameObj*, float) {}
    virtual void OnRotateAngleChanged(BaseGameObj*, float) {}
    virtual void OnLayerChanged(BaseGameObj*, int) {}
    virtual void OnLayerOrderChanged(BaseGameObj*, int) {}
    virtual void OnColorRedChanged(BaseGameObj*, int) {}
    virtual void OnColorGreenChanged(BaseGameObj*, int) {}
    virtual void OnColorBlueChanged(BaseGameObj*, int) {}
    virtual void OnAdditiveModeChanged(BaseGameObj*, bool) {}
    virtual void OnTextAlignChanged(BaseGameObj*, int) {}
    virtual void OnKerningChanged(BaseGameObj*, float) {}
    virtual void OnYSpacingChanged(BaseGameObj*, float) {}
    virtual void OnFontSizeChanged(BaseGameObj*, float) {}
    virtual void OnTimeChanged(BaseGameObj*, float) {}
    virtual void OnTickTimeChanged(BaseGameObj*, float) {}
    virtual void OnBaseAlphaChanged(BaseGameObj*, int) {}
    virtual void OnFlickedAlphaChanged(BaseGameObj*, int) {}
    virtual void OnLmTypeChanged(BaseGameObj*, const std::string&) {}
    // These four limits are floats, while the base and flicked alpha above are ints. A method with
    // the wrong type would be a new one and leave the hook empty, unless marked `override`.
    virtual void OnMinAlpha1Changed(BaseGameObj*, float) {}
    virtual void OnMaxAlpha1Changed(BaseGameObj*, float) {}
    virtual void OnMinAlpha2Changed(BaseGameObj*, float) {}
    virtual void OnMaxAlpha2Changed(BaseGameObj*, float) {}
    virtual void OnMinTimeChanged(BaseGameObj*, float) {}
    virtual void OnMaxTimeChanged(BaseGameObj*, float) {}
};

} // namespace Tide
