#include "scenes/VertexAnimObj.h"

#include "core/CommonHelpers.h"
#include "engine/KGraphic.h"
#include "engine/KMiscTools.h"
#include "engine/KModel_ext.h"
#include "engine/KStage.h"
#include "engine/KWindow.h"
#include "engine/Matrix4.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/ObjScene.h"
#include "framework/TideImage.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/VertexAnimObjLightMap.h"
#include "scenes/VertexAnimObjListener.h"
#include "scenes/VertexAnimationManager.h"

#include <algorithm>
#include <cmath>

namespace Tide {

namespace {

// The event code a track carries in z: its integer part, toward zero. Values no int can hold (and
// NaN) carry no event.
int TrackCode(float z) {
    if (!(z > -2147483648.0f && z < 2147483648.0f)) return -2147483647 - 1;
    return static_cast<int>(z);
}

constexpr int kFirstEventCode = -1000;

void ShowError(const char* text) {
    KMiscTools::messageBox("Error", text);
}

} // namespace

// ---- Markers ----

VertexAnimObj::Marker::Marker(ObjScene* scene, VertexAnimObj* owner, int eventId)
    : BaseGameObj(scene), m_owner(owner), m_eventId(eventId) {}

VertexAnimObj::Marker::~Marker() {
    if (m_owner != nullptr) m_owner->ForgetMarker(this);
}

void VertexAnimObj::Marker::Draw(Graphics&) {}

void VertexAnimObj::Marker::OnRemovedFromScene() {
    // The owner stops moving a marker the scene is about to delete.
    if (m_owner != nullptr) m_owner->ForgetMarker(this);
    m_owner = nullptr;
}

// ---- Playing ----

VertexAnimObj::VertexAnimObj(ObjScene* scene) : BaseGameObj(scene) {
    mTypeTag = L"VertexAnimObj";
}

VertexAnimObj::~VertexAnimObj() {
    for (Marker* marker : m_markers)
        marker->m_owner = nullptr;
}

void VertexAnimObj::OnEventBegin(int, VertexAnimObj*, int) {}
void VertexAnimObj::OnEventEnd(int, VertexAnimObj*, int) {}
void VertexAnimObj::OnAnimationEnd() {}

int VertexAnimObj::GetFrameCount() const {
    return m_animation != nullptr && m_animation->loaded ? m_animation->frameCount : 0;
}

bool VertexAnimObj::Resolve() {
    VertexAnimationManager* manager = VertexAnimationManager::GetInstance();
    m_animation = manager != nullptr ? manager->GetAnimation(m_name) : nullptr;
    return m_animation != nullptr;
}

void VertexAnimObj::SetVertexAnimationName(const std::wstring& name) {
    m_name = name;
    if (!Resolve()) ShowError("VertexAnimObj: wrong animationName !!!");
}

void VertexAnimObj::PlayAnimation(float startFrame) {
    if (m_name.empty()) {
        ShowError("No animation name set, silly. Use PlayAnimation(animName) or SetVertexAnimatiobName(name) "
                  "before!");
        return;
    }
    if (!Resolve()) return; // the manager has said so
    m_texture = m_animation->texture;
    if (m_texture == nullptr) ShowError("VertexAnimObj: wrong texture Name!!!");
    m_fps = static_cast<float>(m_animation->fps);
    m_playing = true;
    m_frame = startFrame;
    ResetEvents();
}

void VertexAnimObj::PlayAnimationByName(const std::wstring& name, float startFrame) {
    m_name = name;
    PlayAnimation(startFrame);
}

void VertexAnimObj::StopAnimation(bool rewind) {
    m_playing = false;
    if (rewind) m_frame = 0.0f;
    ResetEvents();
}

void VertexAnimObj::FitToAnimation() {
    if (m_animation == nullptr) return;
    SetSize(m_animation->worldWidth, m_animation->worldHeight);
    SetPosition(m_animation->worldCentreX, m_animation->worldCentreY);
}

void VertexAnimObj::Update(float now) {
    BaseGameObj::Update(now);
    if (!m_playing || m_animation == nullptr || !m_animation->loaded) return;
    const int count = m_animation->frameCount;
    if (count <= 0) {
        // Nothing to play (a missing or emptied file): the play ends at once, so that a scene
        // waiting for its end goes on.
        m_playing = false;
        OnAnimationEnd();
        if (m_listener != nullptr) m_listener->OnVaoFinished(this);
        return;
    }
    const float last = static_cast<float>(count - 1);
    const double step = static_cast<double>(m_fps) * static_cast<double>(0.01f);
    if (!m_reverse) {
        m_frame = static_cast<float>(static_cast<double>(m_frame) + step);
        if (m_frame >= last) {
            if (m_loop) {
                m_lastEventFrame = 0;
                m_frame = 0.0f;
            } else {
                m_frame = last;
                m_playing = false;
                OnAnimationEnd();
                if (m_listener != nullptr) m_listener->OnVaoFinished(this);
            }
        }
    } else {
        m_frame = static_cast<float>(static_cast<double>(m_frame) - step);
        if (m_frame < 0.0f) {
            if (m_loop) {
                m_lastEventFrame = count - 1;
                m_frame = last;
            } else {
                m_frame = 0.0f;
                m_playing = false;
                OnAnimationEnd();
                if (m_listener != nullptr) m_listener->OnVaoFinished(this);
            }
        }
    }
    UpdateEvents(m_frame);
    if (m_listener != nullptr) m_listener->OnVaoFrame(this, m_frame);
}

// ---- Events and markers ----

void VertexAnimObj::UpdateEvents(float frame) {
    if (!m_eventsOn || m_animation == nullptr || !m_animation->loaded) return;
    const int count = m_animation->frameCount;
    const int tracks =
        std::min(m_animation->eventTrackCount, static_cast<int>(m_animation->eventTracks.size()));
    if (count <= 0) return;
    const int last = count - 1;
    // The frame counter may have been set from outside; events are read inside the frames.
    const int f = frame > 0.0f ? static_cast<int>(std::min(frame, static_cast<float>(last))) : 0;
    const int from = std::clamp(m_lastEventFrame, 0, last);
    for (int t = 0; t < tracks; ++t) {
        const auto code = [this, t](int j) {
            return TrackCode(m_animation->eventTracks[size_t(t)][size_t(j)].z);
        };
        const std::vector<Marker*> markers = m_markers;
        for (Marker* marker : markers)
            if (marker->m_boundTrack == t) PlaceOnTrack(marker, t, f);
        if (from == 0 && !m_reverse && code(0) >= kFirstEventCode) BeginEvent(code(0), t, f);
        if (from == last && m_reverse && code(last) >= kFirstEventCode) BeginEvent(code(last), t, f);
        if (from == 0 && m_reverse && code(0) >= kFirstEventCode) EndEvent(code(0), f);
        if (from == last && !m_reverse && code(last) >= kFirstEventCode) EndEvent(code(last), f);
        if (!m_reverse) {
            for (int j = from + 1; j <= f; ++j) {
                if (code(j - 1) == code(j)) continue;
                if (code(j - 1) >= kFirstEventCode) EndEvent(code(j - 1), j - 1);
                BeginEvent(code(j), t, j);
            }
        } else {
            for (int j = from - 1; j >= f; --j) {
                if (code(j + 1) == code(j)) continue;
                if (code(j + 1) >= kFirstEventCode) EndEvent(code(j + 1), j + 1);
                BeginEvent(code(j), t, j);
            }
        }
    }
    m_lastEventFrame = f;
}

void VertexAnimObj::PlaceOnTrack(Marker* marker, int track, int frame) {
    const VaoTrackRecord& at = m_animation->eventTracks[size_t(track)][size_t(frame)];
    marker->SetPosition(mX + at.x, mY - at.y);
    if (m_animation->hasRotation) marker->SetRotation(at.rotation);
}

void VertexAnimObj::BeginEvent(int eventId, int track, int frame) {
    // A copy: a listener may add markers while it is told.
    const std::vector<Marker*> markers = m_markers;
    for (Marker* marker : markers) {
        if (marker->m_eventId != eventId || marker->m_boundTrack != -1) continue;
        if (std::find(m_markers.begin(), m_markers.end(), marker) == m_markers.end()) continue;
        PlaceOnTrack(marker, track, frame);
        marker->m_boundTrack = track;
        OnEventBegin(eventId, this, frame);
        if (m_listener != nullptr) m_listener->OnVaoEventBegin(this, marker, eventId, frame);
    }
}

void VertexAnimObj::EndEvent(int eventId, int frame) {
    const std::vector<Marker*> markers = m_markers;
    for (Marker* marker : markers) {
        if (marker->m_eventId != eventId || marker->m_boundTrack == -1) continue;
        if (std::find(m_markers.begin(), m_markers.end(), marker) == m_markers.end()) continue;
        marker->m_boundTrack = -1;
        OnEventEnd(eventId, this, frame);
        if (m_listener != nullptr) m_listener->OnVaoEventEnd(this, marker, eventId, frame);
    }
}

VertexAnimObj::Marker* VertexAnimObj::AddMarker(int eventId, BaseGameObj* object) {
    auto* marker = new Marker(mScene, this, eventId);
    marker->SetSize(10.0f, 10.0f);
    mScene->AddToRender(marker, 0);
    if (object != nullptr) object->AttachTo(marker, true, false, false, true, 0.0f, 0.0f);
    m_markers.push_back(marker);
    return marker;
}

VertexAnimObj::Marker* VertexAnimObj::FindMarker210() const {
    for (Marker* marker : m_markers)
        if (marker->m_eventId == -210) return marker;
    return nullptr;
}

void VertexAnimObj::ResetEvents() {
    for (Marker* marker : m_markers)
        marker->m_boundTrack = -1;
}

void VertexAnimObj::ForgetMarker(Marker* marker) {
    m_markers.erase(std::remove(m_markers.begin(), m_markers.end(), marker), m_markers.end());
}

// ---- Drawing ----

void VertexAnimObj::Draw(Graphics& g) {
    if (m_animation == nullptr || !m_animation->loaded || !m_animation->model || m_texture == nullptr) return;
    if (!mVisible || mAlpha == 0) return;
    // An empty animation (missing file, "VERSION:2.0") has no frame to show and a world box of
    // size 0 to scale from: nothing is drawn.
    if (m_animation->frameCount <= 0 || m_animation->worldWidth == 0.0f || m_animation->worldHeight == 0.0f)
        return;
    KWindow* window = AppServices::GetWindow();
    // The entry's own texture: the copy taken when playing started is gone once the animation has
    // been unloaded, and a later load brings another.
    TideImage* texture = m_animation->texture;
    if (texture == nullptr) return;
    KGraphic* picture = texture->GetPicture();
    if (window == nullptr || picture == nullptr) return;

    // The view of the object's render group, and the part of it the clip rectangle leaves.
    const ObjScene::View& view = IsGui() ? mScene->guiView : mScene->worldView;
    const float viewWidth = view.offsetX * 2.0f, viewHeight = view.offsetY * 2.0f;
    const float viewCentreX = view.cameraX, viewCentreY = view.cameraY;
    float left = viewCentreX - view.offsetX, top = viewCentreY - view.offsetY;
    float right = left + viewWidth, bottom = top + viewHeight;
    if (mClipOn) {
        left = std::max(left, mClipX);
        top = std::max(top, mClipY);
        right = std::min(right, mClipX + mClipWidth);
        bottom = std::min(bottom, mClipY + mClipHeight);
        if (!(right > left && bottom > top)) return;
    }
    const float width = right - left, height = bottom - top;
    const float centreX = (left + right) / 2.0f, centreY = (top + bottom) / 2.0f;

    g.PushState();
    g.PrepareDraw();
    if (mClipOn) {
        const FPoint a = mScene->SceneToScreen(left, top, IsGui());
        const FPoint b = mScene->SceneToScreen(right, bottom, IsGui());
        window->setClipRect(true, a.x, a.y, b.x, b.y, true);
    }
    KStage stage(window);
    Matrix4Ortho(stage.projection, width, height, 1.0f, 1000.0f);
    // Looking from (dx, dy, -200) toward (dx, dy, 0) with y up: a move by (-dx, -dy, 200).
    const float dx = centreX - viewCentreX, dy = viewCentreY - centreY;
    Matrix4Translation(stage.view, -dx, -dy, 200.0f);

    KModel_ext& model = *m_animation->model;
    float scaling[16], rotation[16], translation[16], world[16];
    Matrix4Scaling(scaling, mWidth * (mMirrorX ? -1.0f : 1.0f) / m_animation->worldWidth,
                   mHeight * (mMirrorY ? -1.0f : 1.0f) / m_animation->worldHeight,
                   model.getDepthFlag() ? 1.0f : 0.0f);
    Matrix4RotationZ(rotation, -mRotation * 3.14159f / 180.0f);
    Matrix4Translation(translation, mX - viewCentreX, viewCentreY - mY, 0.0f);
    Matrix4Multiply(world, scaling, rotation);
    Matrix4Multiply(world, world, translation);

    model.setTexture(picture, m_textureMode);
    if (mAdditive) picture->setAlphaMode(0);
    stage.ambient[0] = static_cast<float>(mRed) / 255.0f;
    stage.ambient[1] = static_cast<float>(mGreen) / 255.0f;
    stage.ambient[2] = static_cast<float>(mBlue) / 255.0f;
    stage.applyAmbientLight();
    model.setAlpha(static_cast<float>(mAlpha) / 255.0f);
    model.setCullMode(mMirrorX == mMirrorY ? 2 : 1);

    stage.begin();
    window->set3DMatrix(2, world);
    model.drawModel(window, &stage, m_frame, world);
    if (mHighlight) {
        picture->setAlphaMode(0);
        stage.ambient[0] = stage.ambient[1] = stage.ambient[2] = 1.0f;
        stage.applyAmbientLight();
        model.setAlpha(static_cast<float>(mHighlightStrength) / 255.0f);
        model.drawModel(window, &stage, m_frame, world);
    }

    model.setTexture(nullptr, m_textureMode);
    stage.end();
    stage.clearAmbientLight();
    model.setAlpha(1.0f);
    picture->setAlphaMode(1);
    if (mClipOn) window->setClipRect(false, 0, 0, 0, 0, false);
    window->resetWorldView();
    g.PopState();
}

// ---- Scene services ----

void VertexAnimObj::ApplyNode(const SceneNodeRecord& node, VertexAnimObjListener* listener) {
    const std::wstring image = StringToWString(node.imageId);
    VertexAnimationManager* manager = VertexAnimationManager::GetInstance();
    SetLayer(node.layer);
    if (node.ownPosition) {
        SetPosition(node.x, node.y);
    } else if (manager != nullptr) {
        const std::pair<float, float> centre = manager->GetAnimationCentre(image);
        SetPosition(centre.first, centre.second);
    }
    if (manager != nullptr) {
        const std::pair<float, float> size = manager->GetAnimationSize(image);
        SetSize(size.first, size.second);
    }
    ApplyNodeExtras(node);
    if (node.playType == "always") {
        PlayAnimationByName(image, 0.0f);
        m_loop = true;
    } else if (node.playType == "firstframe" || node.playType == "lastframe") {
        PlayAnimationByName(image, 0.0f);
        m_frame = node.playType == "firstframe" ? 0.0f : static_cast<float>(std::max(0, GetFrameCount() - 1));
        StopAnimation(false);
        m_loop = node.looped;
    } else {
        SetVertexAnimationName(image);
        m_loop = node.looped;
    }
    mAdditive = node.additive;
    SetVertexAnimationName(image);
    m_listener = listener;
}

void VertexAnimObj::ApplyNodeExtras(const SceneNodeRecord&) {}

VertexAnimObj* VertexAnimObj::CreateFromNode(ObjScene* scene, const SceneNodeRecord& node,
                                             VertexAnimObjListener* listener) {
    VertexAnimObj* obj =
        node.nodeType == "VertexAnimObjLm" ? new VertexAnimObjLightMap(scene) : new VertexAnimObj(scene);
    obj->ApplyNode(node, listener);
    return obj;
}

void VertexAnimObj::FadeInAndShow(float fadeTime, ShowMode mode) {
    SetAlpha(0);
    FadeTo(255, fadeTime, Linear);
    PlayAnimationByName(m_name, 0.0f);
    if (mode == ShowMode::kPlay) return;
    m_frame = mode == ShowMode::kFirstFrame ? 0.0f : static_cast<float>(std::max(0, GetFrameCount() - 1));
    StopAnimation(false);
}

} // namespace Tide
