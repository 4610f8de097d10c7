#pragma once
#include "framework/BaseGameObj.h"

#include <string>
#include <vector>

namespace Tide {

class Graphics;
class TideImage;
class VertexAnimObjListener;
struct SceneNodeRecord;
struct VaoEntry;

// A scene object that shows one vertex animation of the manager: a fractional frame counter
// advanced every scene tick (forward or reverse, once or looping), the current key frame drawn as a
// textured mesh placed into the 2D scene, and the animation's event tracks turned into begin and end
// notifications, with markers that ride on the tracked points of the mesh while their event lasts.
class VertexAnimObj : public BaseGameObj {
public:
    // An invisible 10 x 10 world object bound to an event id: while a track carries that id, the
    // marker is bound to the track and follows its point; objects attached to it ride along.
    class Marker : public BaseGameObj {
    public:
        Marker(ObjScene* scene, VertexAnimObj* owner, int eventId);
        ~Marker() override;
        void Draw(Graphics& g) override;
        void OnRemovedFromScene() override;

        VertexAnimObj* GetOwner() const { return m_owner; }
        int GetEventId() const { return m_eventId; }
        // The track it follows, -1 while idle.
        int GetBoundTrack() const { return m_boundTrack; }

    private:
        friend class VertexAnimObj;
        VertexAnimObj* m_owner;
        int m_eventId;
        int m_boundTrack = -1;
    };

    explicit VertexAnimObj(ObjScene* scene);
    ~VertexAnimObj() override;

    void Update(float now) override;
    void Draw(Graphics& g) override;
    // Hooks of derived objects, called with the listener's notifications; all empty here.
    virtual void OnEventBegin(int eventId, VertexAnimObj* obj, int frame);
    virtual void OnEventEnd(int eventId, VertexAnimObj* obj, int frame);
    // A play without loop has reached its end.
    virtual void OnAnimationEnd();

    // Stores the name and resolves it through the manager (which loads it); the box "VertexAnimObj:
    // wrong animationName !!!" when that fails.
    void SetVertexAnimationName(const std::wstring& name);
    void PlayAnimation(float startFrame);
    void PlayAnimationByName(const std::wstring& name, float startFrame);
    void StopAnimation(bool rewind);
    void SetListener(VertexAnimObjListener* listener) { m_listener = listener; }
    VertexAnimObjListener* GetListener() const { return m_listener; }
    // The animation's name (the object's own name stays BaseGameObj::GetName).
    std::wstring GetAnimationName() const { return m_name; }
    // Size and position of the animation's own world box, when one is resolved.
    void FitToAnimation();
    // A marker for `eventId`, queued in the world group; `object`, when given, is attached to it.
    Marker* AddMarker(int eventId, BaseGameObj* object);
    Marker* FindMarker210() const;
    // Unbinds every marker without any notification.
    void ResetEvents();

    // What scene code sets and reads directly.
    void SetLoop(bool loop) { m_loop = loop; }
    bool IsLooping() const { return m_loop; }
    void SetReverse(bool reverse) { m_reverse = reverse; }
    bool IsReverse() const { return m_reverse; }
    bool IsPlaying() const { return m_playing; }
    float GetFrame() const { return m_frame; }
    void SetFrame(float frame) { m_frame = frame; }
    // Frames of the resolved animation, 0 when none is.
    int GetFrameCount() const;
    void SetEventsOn(bool on) { m_eventsOn = on; }
    bool AreEventsOn() const { return m_eventsOn; }
    void SetTextureMode(int mode) { m_textureMode = mode; }
    int GetLastEventFrame() const { return m_lastEventFrame; }
    const VaoEntry* GetAnimation() const { return m_animation; }
    const std::vector<Marker*>& GetMarkers() const { return m_markers; }

    // ---- Scene services ----
    // What the scene factory and the scenes' named operations do with a vertex animation.

    // Applies a "VertexAnimObj" node: layer, position (the node's with "changeDefaultPos", else the
    // animation's centre), the animation's size, the play type, additive mode and the listener.
    // The object is not queued: the scene's loader (or the close-up) queues what the factory builds.
    void ApplyNode(const SceneNodeRecord& node, VertexAnimObjListener* listener);
    // The object of a "VertexAnimObj" or "VertexAnimObjLm" node (a light-mapped one for the latter),
    // the node applied; not yet queued, the scene's loader (or the close-up) queues it.
    static VertexAnimObj* CreateFromNode(ObjScene* scene, const SceneNodeRecord& node,
                                         VertexAnimObjListener* listener);
    // How a named operation leaves the animation after it has faded in.
    enum class ShowMode { kPlay, kFirstFrame, kLastFrame };
    // Alpha 0, a fade to 255 over `fadeTime` seconds and a play of the animation from frame 0,
    // then stopped on the first or the last frame unless `mode` is kPlay.
    void FadeInAndShow(float fadeTime, ShowMode mode);

protected:
    // Called by ApplyNode once the object has its size, before the play type is applied.
    virtual void ApplyNodeExtras(const SceneNodeRecord& node);
    // Resolves the name without any box; false when it is not registered.
    bool Resolve();
    void UpdateEvents(float frame);
    void BeginEvent(int eventId, int track, int frame);
    void EndEvent(int eventId, int frame);
    void PlaceOnTrack(Marker* marker, int track, int frame);
    void ForgetMarker(Marker* marker);

    std::wstring m_name;
    VaoEntry* m_animation = nullptr;
    TideImage* m_texture = nullptr;
    float m_frame = 0.0f;
    bool m_playing = false;
    bool m_loop = false;
    bool m_reverse = false;
    float m_fps = 0.0f;
    int m_textureMode = 1;
    VertexAnimObjListener* m_listener = nullptr;
    int m_lastEventFrame = 0;
    bool m_eventsOn = true;
    std::vector<Marker*> m_markers;
};

} // namespace Tide
