/*
 * Ties one emitter of the particle library to a scene object. The constructor opens the file,
 * loads the emitter through the shared manager and takes over the place the file gives it;
 * afterwards the position flows the other way, from the object to the emitter. UpdateActions feeds
 * the emitter time and Draw renders it between the device's BeginScene and EndScene. The emitter
 * is also deleted through the manager, and the atlas is refreshed after loading and after
 * deletion.
 */
#include "scenes/MagicParticleEffect.h"

#include "engine/KLog.h"
#include "framework/Graphics.h"
#include "platform/TextCodec.h"
#include "platform/particles/MP_Emitter.h"
#include "platform/particles/MP_Manager.h"
#include "platform/particles/MP_Platform.h"
#include "platform/particles/Magic.h"
#include "scenes/MP_Device_WRAP.h"

namespace Tide {

namespace {
constexpr const char* kDefaultDataFolder = "res/particles/";
// MAGIC_FOLDER | MAGIC_EMITTER: the first entry of either kind.
constexpr int kFindAll = 3;
} // namespace

std::string MagicParticleEffect::EffectPath(const std::string& dataFolder, const std::wstring& name) {
    std::string path = dataFolder + platform::TextCodec::toUtf8(name) + ".ptc";
    const size_t slash = path.find('\\');
    if (slash != std::string::npos) path.replace(slash, slash + 1 < path.size() ? 2 : 1, "/");
    return path;
}

MagicParticleEffect::MagicParticleEffect(ObjScene* scene, const std::wstring& name) : BaseGameObj(scene) {
    mTypeTag = L"MagicParticleEffect";
    // Particles fly beyond the object's box: never culled by it.
    mCull = false;
    MP_Manager& manager = MP_Manager::GetInstance();
    MP_Platform* platform = manager.GetPlatform();
    m_filePath = EffectPath(platform != nullptr ? platform->GetPathToPTC() : kDefaultDataFolder, name);

    const HM_FILE file = Magic_OpenFile(m_filePath.c_str());
    if (file == 0) {
        logMessage("MagicParticleEffect: %s; the effect draws nothing", Magic_GetLastError());
    } else {
        Magic_SetCurrentFolder(file, "");
        MAGIC_FIND_DATA find;
        const char* first = Magic_FindFirst(file, &find, kFindAll);
        // The first entry may be a folder. Only an emitter is loaded; otherwise m_emitter stays
        // null and the message below is logged.
        if (first != nullptr && find.type == MAGIC_EMITTER) m_emitter = manager.LoadEmitter(file, first);
        // The id is kept so the destructor can ask the manager whether the emitter still exists
        // without reading through a pointer that may be stale.
        if (m_emitter != nullptr) m_emitterId = m_emitter->GetEmitter();
        Magic_SetCurrentFolder(file, "..");
        if (m_emitter == nullptr)
            logMessage("MagicParticleEffect: %s holds no emitter; the effect draws nothing",
                       m_filePath.c_str());
    }
    manager.RefreshAtlas();
    manager.CloseFiles();

    if (m_emitter == nullptr) return;
    m_emitter->SetState(MP_Emitter::kPlaying);
    MAGIC_POSITION position;
    // The emitter already stands here; the call to SetPosition is what brings the scene object to
    // the same place.
    m_emitter->GetPosition(position);
    SetPosition(position.x, position.y);
}

MagicParticleEffect::~MagicParticleEffect() {
    if (m_emitter == nullptr) return;
    MP_Manager& manager = MP_Manager::GetInstance();
    // An effect that outlives the manager's reset (the application's end) has nothing to delete.
    if (manager.GetEmitter(m_emitterId) != m_emitter) return;
    manager.DeleteEmitter(m_emitterId);
    m_emitter = nullptr;
    manager.RefreshAtlas();
}

// ---- Placement and settings ----

void MagicParticleEffect::SetPosition(float x, float y) {
    BaseGameObj::SetPosition(x, y);
    if (m_emitter == nullptr) return;
    MAGIC_POSITION position;
    // The whole position is read and written back with only x and y replaced, which is how the
    // depth survives.
    m_emitter->GetPosition(position);
    position.x = x;
    position.y = y;
    m_emitter->Move(position);
}

void MagicParticleEffect::SetPositionXY(float x, float y) {
    SetPosition(x, y);
}

void MagicParticleEffect::SetScale(float scale) {
    if (m_emitter != nullptr) m_emitter->SetScale(scale);
}

void MagicParticleEffect::SetLoopMode(int mode) {
    if (m_emitter != nullptr) Magic_SetLoopMode(m_emitter->GetEmitter(), mode);
}

void MagicParticleEffect::UseWorldCoordinates() {
    if (m_emitter == nullptr) return;
    Magic_SetEmitterPositionMode(m_emitter->GetEmitter(), false);
    Magic_SetEmitterDirectionMode(m_emitter->GetEmitter(), false);
}

void MagicParticleEffect::SetTimeJump(float seconds) {
    if (m_emitter == nullptr) return;
    const HM_EMITTER id = m_emitter->GetEmitter();
    // The library counts in milliseconds: a jump of 1.5 seconds sets the interval to 1500.
    Magic_SetInterval1(id, double(seconds) * 1000.0);
    // If the library reports no interval after this, there is nothing to run up to and the emitter
    // is left as it is.
    if (!Magic_IsInterval1(id)) return;
    Magic_EmitterToInterval1(id, 1.0f, nullptr);
    // The pre-run starts the emitter afresh; an interrupted effect stays interrupted.
    if (m_emitter->GetState() == MP_Emitter::kInterrupted) Magic_SetInterrupt(id, true);
}

// ---- Playing ----

void MagicParticleEffect::Start() {
    if (m_emitter != nullptr) m_emitter->SetState(MP_Emitter::kPlaying);
}

void MagicParticleEffect::Stop(bool immediately) {
    if (m_emitter == nullptr) return;
    // Interrupting applies only to an emitter that is not stopped. Setting a stopped one to
    // kInterrupted would make UpdateActions advance it again.
    if (immediately)
        m_emitter->SetState(MP_Emitter::kStopped);
    else if (m_emitter->GetState() != MP_Emitter::kStopped)
        m_emitter->SetState(MP_Emitter::kInterrupted);
}

void MagicParticleEffect::StopAfter(float seconds) {
    SetTimer(seconds, kStopTimer);
}

int MagicParticleEffect::GetState() const {
    return m_emitter != nullptr ? m_emitter->GetState() : MP_Emitter::kStopped;
}

void MagicParticleEffect::UpdateActions(float step) {
    // With ticks of 10 ms, a step of 2 advances the emitter by 20 ms. The base update below runs
    // in every case, with or without an emitter.
    if (m_emitter != nullptr && m_emitter->GetState() != MP_Emitter::kStopped)
        m_emitter->Update(double(step) * MAGIC_STEP_MS);
    BaseGameObj::UpdateActions(step);
}

// ---- Drawing ----

void MagicParticleEffect::Draw(Graphics& g) {
    if (!IsVisible() || m_emitter == nullptr) return;
    g.PushState();
    g.PrepareDraw();
    MP_Device* device = MP_Device::GetCurrent();
    // The context has to be handed over before Render, because the atlas draws happen inside that
    // call. Render gets `this` so that the atlas knows which effect it is drawing.
    if (MP_Device_WRAP* wrap = MP_Device_WRAP::GetCurrentWrap()) wrap->SetGraphics(&g);
    if (device != nullptr) device->BeginScene();
    m_emitter->Render(this);
    if (device != nullptr) device->EndScene();
    g.PopState();
}

} // namespace Tide
