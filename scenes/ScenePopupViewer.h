#pragma once

namespace Tide {

class XmlScene;

// What a scene needs of the achievement pop-ups: a viewer bound to the scene that opens one queued
// pop-up on request. The HUD's achievement system provides the viewer; it registers a maker here,
// and a scene built while none is registered simply has no pop-ups.
class ScenePopupViewer {
public:
    // Kinds of queued pop-ups a scene asks for.
    enum PopupKind { kAnyScene = 1, kThisScene = 2 };
    using Maker = ScenePopupViewer* (*)(XmlScene* scene);

    virtual ~ScenePopupViewer() = default;
    // Opens the first pending pop-up of that kind; false when none opened.
    virtual bool ShowPendingCongratulation(int kind) = 0;
    // Adds one to an achievement counter; a threshold reached queues its pop-up, to be shown in any
    // scene (kAnyScene) or only in this scene's location (kThisScene).
    virtual void AdvanceAchievement(int counter, int showMode) { (void)counter, (void)showMode; }

    // The maker every new scene calls once; null (the default) makes no viewer. The scene owns what
    // it makes.
    static void SetMaker(Maker maker) { MakerSlot() = maker; }
    static ScenePopupViewer* Make(XmlScene* scene) { return MakerSlot() ? MakerSlot()(scene) : nullptr; }

private:
    static Maker& MakerSlot() {
        static Maker maker = nullptr;
        return maker;
    }
};

} // namespace Tide
