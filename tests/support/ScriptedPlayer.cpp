#include "tests/support/ScriptedPlayer.h"

#include "engine/KInput.h"
#include "framework/BaseGameObj.h"
#include "scenes/QuenScene.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace testsupport {

namespace {

// Whether the HUD level takes a click at the screen point before it reaches `obj`, as the scene's
// routing does with no dialog level active: any HUD object hit keeps the world from being tested,
// and among the HUD objects the topmost mouse blocker hides those drawn below it. A player clicks
// what is in sight, so such points are passed over.
bool HiddenByHud(const Tide::QuenScene& scene, Tide::BaseGameObj* obj, float sx, float sy) {
    if (scene.GetGuiLevel() != 0) return false;
    const Tide::FPoint g = scene.ScreenToScene(true, sx, sy);
    for (Tide::BaseGameObj* other : scene.GetGuiLevelObjects(4)) {
        if (other == obj || other->IsRemoved() || !other->IsMouseEnabled()) continue;
        if (obj->mRenderGroup == 4 && (!other->mMouseBlocker || !scene.IsDrawnAbove(other, obj))) continue;
        if (obj->mRenderGroup >= 1 && obj->mRenderGroup <= 3) continue;
        if (other->HitTest(sx, sy, g.x, g.y, false)) return true;
    }
    return false;
}

} // namespace

// ---- Frames ----

ScriptedPlayer::ScriptedPlayer(Tide::QuenApp& app, Tide::QuenScene& scene, Lookup lookup)
    : m_app(app), m_scene(scene), m_lookup(std::move(lookup)) {}

void ScriptedPlayer::Frame() {
    if (auto* clock = dynamic_cast<ManualClock*>(&m_app))
        clock->AdvanceClock(Tide::TideAppBase::kFixedStepMs);
    m_app.RunFrame();
    ++m_frames;
}

bool ScriptedPlayer::WaitTicks(int ticks) {
    const int start = m_scene.mUpdateCnt;
    // A frame of a manual clock brings one tick; on the real clock a frame lasts at least 2 ms
    // (the frame cap), so a tick may take several frames.
    const int limit = ticks * 60 + 200;
    for (int i = 0; i < limit && m_scene.mUpdateCnt - start < ticks; ++i)
        Frame();
    if (m_scene.mUpdateCnt - start >= ticks) return true;
    m_error = "the scene did not tick " + std::to_string(ticks) + " times";
    return false;
}

bool ScriptedPlayer::WaitForEntry() {
    for (int i = 0; i < 5000 && m_scene.GetGameClock() < 0.35; ++i)
        Frame();
    if (m_scene.GetGameClock() < 0.35) {
        m_error = "the scene's game clock never reached the end of the entry fade";
        return false;
    }
    Frame();
    return true;
}

bool ScriptedPlayer::WaitUntil(const std::function<bool()>& condition, int maxTicks,
                               const std::string& what) {
    for (int i = 0; i <= maxTicks; ++i) {
        if (condition()) return true;
        if (i < maxTicks && !WaitTicks(1)) return false;
    }
    m_error = "\"" + what + "\" did not come true within " + std::to_string(maxTicks) + " ticks";
    return false;
}

// ---- Points ----

bool ScriptedPlayer::SceneToWindow(float x, float y, bool gui, int& windowX, int& windowY) const {
    const Tide::FPoint local = m_scene.SceneToScreen(x, y, gui);
    const Tide::WidgetPoint origin = m_scene.GetAbsPos();
    const int gameX = int(std::floor(local.x)) + origin.x;
    const int gameY = int(std::floor(local.y)) + origin.y;
    if (gameX < 0 || gameY < 0 || gameX >= m_app.GetWidth() || gameY >= m_app.GetHeight()) return false;
    int offsetX = 0, offsetY = 0;
    float scale = 1.0f;
    KInput::getMouseTransform(&offsetX, &offsetY, &scale);
    if (!(scale > 0.0f)) return false;
    // The window takes game = (client - offset) x scale, truncated: find the client pixel that
    // lands on the wanted game pixel.
    auto toClient = [scale](int game, int offset, int& client) {
        const int guess = int(std::floor(float(offset) + (float(game) + 0.5f) / scale));
        for (int c : {guess, guess - 1, guess + 1}) {
            if (int(float(c - offset) * scale) == game) {
                client = c;
                return true;
            }
        }
        return false;
    };
    return toClient(gameX, offsetX, windowX) && toClient(gameY, offsetY, windowY);
}

bool ScriptedPlayer::FindPoint(const std::string& name, int& windowX, int& windowY) {
    Tide::BaseGameObj* obj = m_lookup ? m_lookup(name) : nullptr;
    if (obj == nullptr) {
        m_error = "no object named \"" + name + "\"";
        return false;
    }
    // The hit test uses the rectangle of the last drawing. That frame may take the object out of the
    // scene, so it is looked up again after it.
    Frame();
    obj = m_lookup(name);
    if (obj == nullptr) {
        m_error = "\"" + name + "\" left the scene";
        return false;
    }
    // Points across the box, nearest the centre first.
    std::vector<std::pair<float, Tide::FPoint>> candidates;
    for (int i = -9; i <= 9; ++i)
        for (int j = -9; j <= 9; ++j) {
            const float u = float(i) / 10.0f, v = float(j) / 10.0f;
            candidates.push_back({u * u + v * v, Tide::FPoint{u, v}});
        }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const bool gui = obj->IsGui();
    int offsetX = 0, offsetY = 0;
    float scale = 1.0f;
    KInput::getMouseTransform(&offsetX, &offsetY, &scale);
    const Tide::WidgetPoint origin = m_scene.GetAbsPos();
    for (const auto& candidate : candidates) {
        const Tide::FPoint p = obj->LocalToWorld(candidate.second.x, candidate.second.y);
        int wx = 0, wy = 0;
        if (!SceneToWindow(p.x, p.y, gui, wx, wy)) continue;
        // Check the point as the scene will see it (window pixel, game pixel, scene point), and its
        // right-hand neighbour, where a move to it comes from.
        auto hits = [&](int x, int y) {
            const int sx = int(float(x - offsetX) * scale) - origin.x;
            const int sy = int(float(y - offsetY) * scale) - origin.y;
            const Tide::FPoint back = m_scene.ScreenToScene(gui, float(sx), float(sy));
            return obj->HitTest(float(sx), float(sy), back.x, back.y, false) &&
                   !HiddenByHud(m_scene, obj, float(sx), float(sy));
        };
        if (!hits(wx, wy) || !hits(wx + 1, wy)) continue;
        windowX = wx;
        windowY = wy;
        return true;
    }
    m_error = "no point of \"" + name + "\" is hit on screen";
    return false;
}

// ---- Events ----

void ScriptedPlayer::PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = x - m_pointerX;
    e.motion.yrel = y - m_pointerY;
    SDL_PushEvent(&e);
    m_pointerX = x;
    m_pointerY = y;
}

void ScriptedPlayer::PushButton(bool down, int button, int clicks, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button =
        Uint8(button == 1 ? SDL_BUTTON_RIGHT : (button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT));
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = Uint8(clicks);
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void ScriptedPlayer::MoveToWindow(int windowX, int windowY) {
    // A real pointer sends a stream of moves and the scene routes every second one; the widget
    // manager drops a move to where the pointer already is, and the moves of one frame all arrive
    // at the frame's last pointer position. So the pointer arrives from the pixel beside the point
    // (which the point finder also checked), one move a frame.
    PushMotion(windowX + 1, windowY);
    Frame();
    PushMotion(windowX, windowY);
    Frame();
}

bool ScriptedPlayer::MoveTo(const std::string& name) {
    int x = 0, y = 0;
    if (!FindPoint(name, x, y)) return false;
    MoveToWindow(x, y);
    return true;
}

void ScriptedPlayer::ClickAtWindow(int windowX, int windowY, int button, int clicks) {
    MoveToWindow(windowX, windowY);
    PushButton(true, button, clicks, windowX, windowY);
    Frame();
    PushButton(false, button, clicks, windowX, windowY);
    Frame();
}

void ScriptedPlayer::QuickClickAtWindow(int windowX, int windowY) {
    PushMotion(windowX, windowY);
    Frame();
    PushButton(true, 0, 1, windowX, windowY);
    Frame();
    PushButton(false, 0, 1, windowX, windowY);
    Frame();
}

bool ScriptedPlayer::Click(const std::string& name, int button) {
    int x = 0, y = 0;
    if (!FindPoint(name, x, y)) return false;
    ClickAtWindow(x, y, button, 1);
    return true;
}

void ScriptedPlayer::DragWindow(int fromX, int fromY, int toX, int toY, int steps, int button) {
    MoveToWindow(fromX, fromY);
    PushButton(true, button, 1, fromX, fromY);
    Frame();
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        PushMotion(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        Frame();
    }
    PushButton(false, button, 1, toX, toY);
    Frame();
}

void ScriptedPlayer::PressAtWindow(int windowX, int windowY, int button) {
    MoveToWindow(windowX, windowY);
    PushButton(true, button, 1, windowX, windowY);
    Frame();
}

void ScriptedPlayer::ReleaseAtWindow(int windowX, int windowY, int button) {
    PushButton(false, button, 1, windowX, windowY);
    Frame();
}

bool ScriptedPlayer::Drag(const std::string& from, const std::string& to, int steps) {
    int fx = 0, fy = 0, tx = 0, ty = 0;
    if (!FindPoint(from, fx, fy) || !FindPoint(to, tx, ty)) return false;
    DragWindow(fx, fy, tx, ty, steps, 0);
    return true;
}

void ScriptedPlayer::Wheel(int amount) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = amount;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
    Frame();
}

void ScriptedPlayer::Key(int sdlKeyCode, int sdlScanCode) {
    for (bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sdlKeyCode;
        e.key.keysym.scancode = SDL_Scancode(sdlScanCode);
        SDL_PushEvent(&e);
        Frame();
    }
}

void ScriptedPlayer::Type(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    const size_t n = std::min(utf8.size(), sizeof e.text.text - 1);
    utf8.copy(e.text.text, n);
    e.text.text[n] = '\0';
    SDL_PushEvent(&e);
    Frame();
}

} // namespace testsupport
