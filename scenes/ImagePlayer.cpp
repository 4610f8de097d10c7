/*
 * Turns elapsed time into a position in a play order and shows the frame record found there.
 * ImagePlayerData holds the records and the order; the player adds a fractional position, a speed
 * and the playing, looped and not-started flags. Play, Stop and each update end in ApplyFrame,
 * which copies the current record into the sprite. Frames have to be added before the sequence is
 * set, and the sequence before playing, because adding a frame clears the order.
 */
#include "scenes/ImagePlayer.h"

#include "core/CommonHelpers.h"
#include "framework/EaseType.h"
#include "scenes/HoGameScene.h"
#include "scenes/ImagePlayerListener.h"
#include "scenes/SceneNodeRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tide {

namespace {

// One character outside this set makes SetSequence treat the whole text as frame ids: "0-3,5^2" is
// read as indices, "leaf1,2" as ids.
bool IsIndexCharacter(wchar_t c) {
    return (c >= L'0' && c <= L'9') || c == L' ' || c == L'\t' || c == L',' || c == L'^' || c == L'-';
}

// The whole part of a play-order position; a position beyond the range of int counts as its end.
int Whole(float position) {
    // 2147483520 is the largest float below 2 to the power 31, so the cast stays in range. The
    // negated comparison also catches NaN, which returns the int maximum.
    if (!(position < 2147483520.0f)) return std::numeric_limits<int>::max();
    if (!(position > -2147483520.0f)) return std::numeric_limits<int>::min();
    return static_cast<int>(position);
}

} // namespace

ImagePlayer::ImagePlayer(ObjScene* scene) : Sprite(scene) {}

ImagePlayer::~ImagePlayer() = default;

ImagePlayer* ImagePlayer::CreateFromNode(HoGameScene* scene, const SceneNodeRecord& node) {
    auto* player = new ImagePlayer(scene);
    player->SetLayer(node.layer);
    player->SetSpeed(static_cast<float>(node.fps));
    player->mAdditive = node.additive;
    // A frame animation that is not there adds no frames: the player then plays nothing.
    if (const std::vector<SceneAnimationFrame>* frames = scene->FindAnimation(node.frameAnimationName))
        for (const SceneAnimationFrame& frame : *frames)
            player->AddFrame(StringToWString(frame.name), node.layer, kNodeOrderKey, frame.first[0], frame.first[1],
                             frame.second[0], frame.second[1]);
    // Has to follow the AddFrame loop: each AddFrame clears the play order, and ids and indices
    // are resolved against the frames present now.
    player->SetSequence(node.animationName);
    player->SetLooped(node.looped);
    if (node.playType == "always") {
        player->Play(0.0f);
    } else if (node.playType == "firstframe") {
        player->Play(0.0f);
        player->Stop();
    } else if (node.playType == "lastframe") {
        // With an empty order this passes -1, which SetFrame turns into 0.
        player->Play(static_cast<float>(player->GetFrameCount() - 1));
        player->Stop();
    }
    player->SetListener(scene);
    return player;
}

// ---- Frames and play order ----

void ImagePlayer::AddFrame(const std::wstring& imageId, int layer, int orderKey, float x, float y,
                           float width, float height) {
    m_data.AddFrame(imageId, layer, orderKey, x, y, width, height);
}

void ImagePlayer::SetSequence(const std::wstring& text) {
    // Empty text also passes this test and goes the index way, which leaves the play order empty.
    if (std::all_of(text.begin(), text.end(), IsIndexCharacter))
        SetSequenceByIndex(text);
    else
        SetSequenceById(text);
}

void ImagePlayer::SetSequence(const std::string& text) {
    SetSequence(StringToWString(text));
}

void ImagePlayer::SetAllLayers(int layer) {
    for (ImagePlayerData::Frame& frame : m_data.GetFrames())
        frame.layer = layer;
}

void ImagePlayer::SetAllOrderKeys(int key) {
    for (ImagePlayerData::Frame& frame : m_data.GetFrames())
        frame.orderKey = key;
}

// ---- Playing ----

void ImagePlayer::SetFrame(float position) {
    // With 5 frames, 4.9 is kept and 5.0 becomes 0. NaN fails the comparison and becomes 0 too.
    m_currentFrame = (position >= 0.0f && position < static_cast<float>(GetFrameCount())) ? position : 0.0f;
}

void ImagePlayer::Play(float position) {
    SetFrame(position);
    m_playing = true;
    m_notStarted = false;
    ApplyFrame();
}

void ImagePlayer::PlayForDuration(float seconds) {
    SetFrame(0.0f);
    m_playing = true;
    m_notStarted = false;
    // No time at all plays the whole order at once.
    m_speed = seconds > 0.0f ? static_cast<float>(GetFrameCount()) / seconds : 0.0f;
    if (!(seconds > 0.0f)) m_currentFrame = static_cast<float>(std::max(GetFrameCount() - 1, 0));
    ApplyFrame();
}

void ImagePlayer::Stop() {
    m_playing = false;
    ApplyFrame();
}

void ImagePlayer::PlayFadingIn(float fadeTime) {
    Play(0.0f);
    SetAlpha(0);
    FadeTo(255, fadeTime, EaseType::Linear);
}

void ImagePlayer::ShowLastFrameFadingIn(float fadeTime) {
    Play(static_cast<float>(GetFrameCount() - 1));
    Stop();
    SetAlpha(0);
    FadeTo(255, fadeTime, EaseType::Linear);
}

void ImagePlayer::UpdateActions(float step) {
    Sprite::UpdateActions(step);
    if (m_playing) {
        const int count = GetFrameCount();
        m_currentFrame += m_speed * step * 0.01f;
        if (!std::isfinite(m_currentFrame)) m_currentFrame = 0.0f;
        // A sequence of 5 ends as soon as the position reaches 4, without waiting out the last
        // frame. A looped one passes through WrapFrame unchanged until it reaches 5.
        if (Whole(m_currentFrame) < count - 1) {
            // Still inside the play order.
        } else if (m_looped) {
            WrapFrame();
        } else {
            // The position and flag are settled before the callbacks, so a callback may call Play
            // again and keep its effect. It must not delete the player, since ApplyFrame still
            // runs afterwards.
            m_currentFrame = static_cast<float>(std::max(count - 1, 0));
            m_playing = false;
            OnPlayFinished();
            if (m_listener != nullptr) m_listener->OnImagePlayerFinished(this);
        }
    }
    ApplyFrame();
}

// With 5 frames, 5.3 becomes 0.3 and -0.5 becomes 4.5.
void ImagePlayer::WrapFrame() {
    const int count = GetFrameCount();
    // An empty order has nothing to wrap around.
    if (count <= 0) {
        m_currentFrame = 0.0f;
        return;
    }
    const float whole = static_cast<float>(count);
    // One step at a time for the usual small overshoot; a huge one is folded at once.
    if (std::fabs(m_currentFrame) > 4.0f * whole) m_currentFrame = std::fmod(m_currentFrame, whole);
    while (Whole(m_currentFrame) > count - 1)
        m_currentFrame -= whole;
    while (m_currentFrame < 0.0f)
        m_currentFrame += whole;
}

void ImagePlayer::ApplyFrame() {
    const std::vector<int>& order = m_data.GetPlayOrder();
    const std::vector<ImagePlayerData::Frame>& frames = m_data.GetFrames();
    if (order.empty() || frames.empty() || m_notStarted) {
        mImage = nullptr;
        mImageId.clear();
        // Forgetting the record makes the next shown frame look its image up again.
        m_shownRecord = -1;
        return;
    }
    const int position = std::clamp(Whole(m_currentFrame), 0, static_cast<int>(order.size()) - 1);
    const int record = order[static_cast<size_t>(position)];
    if (record < 0 || record >= static_cast<int>(frames.size())) return;
    const ImagePlayerData::Frame& frame = frames[static_cast<size_t>(record)];
    // The image is looked up only when the frame changes, so a missing one is reported once.
    if (record != m_shownRecord) {
        m_shownRecord = record;
        mImage = nullptr;
        mImageId.clear();
        SetImage(frame.imageId, 0);
    }
    SetPosition(frame.x, frame.y);
    SetSize(frame.width, frame.height);
    // A GUI player keeps its own layer; the frame's layer is ignored for it.
    if (!IsGui() && frame.layer != mLayer) SetLayer(frame.layer);
    mOrderKey = frame.orderKey;
}

} // namespace Tide
