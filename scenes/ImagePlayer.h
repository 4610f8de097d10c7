#pragma once
#include "framework/Sprite.h"
#include "scenes/ImagePlayerData.h"

#include <string>

namespace Tide {

class HoGameScene;
class ImagePlayerListener;
struct SceneNodeRecord;

// A sprite that plays a frame animation made of separate images: each frame has its own image,
// centre, size, layer and order key, and the play order says which frames come in which order.
// The player shows nothing until it is first played; a sequence that does not loop stops on its
// last frame and tells its listener. Every update applies the current frame, so a frame's placement
// wins over positions set from outside.
class ImagePlayer : public Sprite {
public:
    static constexpr float kDefaultSpeed = 10.0f;
    // Order key of the frames a scene file gives the player.
    static constexpr int kNodeOrderKey = 10000;

    explicit ImagePlayer(ObjScene* scene);
    ~ImagePlayer() override;

    // The player of an "ImageAnim" scene-file node of `scene`: its layer, speed, additive flag, the
    // frames of the scene animation the node names, the node's play order, looping and play type
    // ("always" plays, "firstframe" and "lastframe" show that frame stopped, anything else leaves it
    // not started); it reports to the scene. Not yet queued: the scene's loader queues it.
    static ImagePlayer* CreateFromNode(HoGameScene* scene, const SceneNodeRecord& node);

    void UpdateActions(float step) override;
    // Called when a sequence that does not loop reaches its last frame, before the listener.
    virtual void OnPlayFinished() {}

    void AddFrame(const std::wstring& imageId, int layer, int orderKey, float x, float y, float width,
                  float height);
    // Digits, blanks, ',', '^' and '-' only: frame indices; anything else: frame ids.
    void SetSequence(const std::wstring& text);
    void SetSequence(const std::string& text);
    void SetSequenceById(const std::wstring& text) { m_data.AddAnimationById(text); }
    void SetSequenceByIndex(const std::wstring& text) { m_data.AddAnimationByIndex(text); }
    void SetLooped(bool looped) { m_looped = looped; }
    void SetSpeed(float framesPerSecond) { m_speed = framesPerSecond; }
    void SetListener(ImagePlayerListener* listener) { m_listener = listener; }

    // A position outside the play order goes to 0.
    void SetFrame(float position);
    void Play(float position);
    // Plays the whole play order once over `seconds`.
    void PlayForDuration(float seconds);
    // The current frame stays on show.
    void Stop();
    // What the scene's named operations do: play from the start, or show the last frame stopped,
    // fading in from alpha 0 over `fadeTime` seconds.
    void PlayFadingIn(float fadeTime);
    void ShowLastFrameFadingIn(float fadeTime);

    // The play-order length and the number of frame records.
    int GetFrameCount() const { return static_cast<int>(m_data.GetPlayOrder().size()); }
    int GetRecordCount() const { return static_cast<int>(m_data.GetFrames().size()); }
    void SetAllLayers(int layer);
    void SetAllOrderKeys(int key);

    const ImagePlayerData& GetData() const { return m_data; }
    bool IsPlaying() const { return m_playing; }
    bool IsStarted() const { return !m_notStarted; }
    bool IsLooped() const { return m_looped; }
    float GetSpeed() const { return m_speed; }
    float GetCurrentFrame() const { return m_currentFrame; }
    ImagePlayerListener* GetListener() const { return m_listener; }

protected:
    // Whole counts off or on until the position lies inside the play order.
    void WrapFrame();
    // Shows the frame at the current position (or nothing before the first play).
    void ApplyFrame();

    ImagePlayerData m_data;
    bool m_playing = false;
    float m_speed = kDefaultSpeed;
    float m_currentFrame = 0.0f;
    bool m_looped = false;
    bool m_notStarted = true;
    ImagePlayerListener* m_listener = nullptr;
    // The frame record whose image is on show, -1 for none; the image is only looked up on a change.
    int m_shownRecord = -1;
};

} // namespace Tide
