/*
 * Implements the particle library's handle-based functions on top of one shared state, reached
 * through Lib(). Opening a file parses it into emitter descriptions, and loading an emitter builds
 * a simulation from one of them. Magic_CreateAtlasesForEmitters then packs the emitters' textures
 * into atlases and queues changes, which the caller drains with Magic_GetAtlasChange to build the
 * real pictures. After that each frame runs Magic_Update, Magic_PrepareRenderedLists and
 * Magic_GetRenderedList. Handles are slot numbers counted from 1, so 0 can stand for failure, and
 * most calls on a bad handle return an error or a neutral value.
 */
#include "platform/particles/Magic.h"

#include "platform/FileSystem.h"
#include "platform/particles/AtlasPacker.h"
#include "platform/particles/ParticleSim.h"
#include "platform/particles/PtcReader.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using particles::EffectFile;
using particles::FrameUv;
using particles::ParticleSim;

// ---- Library state ----

struct FileSlot {
    // The path or label given at opening, used in error messages.
    std::string name;
    EffectFile effect;
};

struct EmitterSlot {
    std::unique_ptr<ParticleSim> sim;
    std::vector<int> frames; // ids into the frame table; empty until placed in an atlas
};

// One texture placed in an atlas at one size. In clever mode several emitters may share it.
struct Frame {
    std::string file;
    int width = 0, height = 0; // in the atlas
    int atlas = 0;
    int x = 0, y = 0;
    // Counts the entries in emitters' frame lists. At 0 the frame keeps its place until its whole
    // atlas is dropped, and clever mode may take it up again.
    int refs = 0;
};

struct Atlas {
    // The lasting number that frames and changes refer to. It is not the position in the library's
    // vector, which shifts when an atlas is erased.
    int index = 0;
    particles::AtlasPacker packer{0, 0};
    std::vector<int> frames;
};

// A queued change with its own copy of the file name; the pointer inside the change is set only
// when Magic_GetAtlasChange hands it out.
struct PendingChange {
    MAGIC_CHANGE_ATLAS change;
    std::string file;
};

struct Library {
    // Here and in the emitters a null entry is a free slot. Entries are not erased one by one,
    // since that would renumber the handles behind them.
    std::vector<std::unique_ptr<FileSlot>> files;
    std::vector<std::unique_ptr<EmitterSlot>> emitters;
    std::map<int, Frame> frames;
    int nextFrame = 1;
    std::vector<Atlas> atlases;
    int nextAtlas = 1;
    std::deque<PendingChange> changes;
    // The change handed out last, kept because the caller's file pointer points into its text.
    PendingChange current;
    bool clever = true;
    float startingScale = 1.0f;
    std::string lastError;
    // This and the next buffer hold the result of the last text conversion, so the next conversion
    // of the same kind overwrites it.
    std::string utf8;
    std::vector<unsigned short> utf16;
};

// The state is built on the first call, so it is ready even for code that runs during static
// initialisation.
Library& Lib() {
    static Library library;
    return library;
}

FileSlot* FileOf(HM_FILE file) {
    Library& lib = Lib();
    // Handle 1 is element 0. Zero, negative and too large handles give null here, and a closed
    // file gives null through its empty slot.
    if (file <= 0 || size_t(file) > lib.files.size()) return nullptr;
    return lib.files[size_t(file) - 1].get();
}

EmitterSlot* SlotOf(HM_EMITTER emitter) {
    Library& lib = Lib();
    if (emitter <= 0 || size_t(emitter) > lib.emitters.size()) return nullptr;
    return lib.emitters[size_t(emitter) - 1].get();
}

ParticleSim* SimOf(HM_EMITTER emitter) {
    EmitterSlot* slot = SlotOf(emitter);
    return slot != nullptr ? slot->sim.get() : nullptr;
}

HM_EMITTER AddEmitter(std::unique_ptr<EmitterSlot> slot) {
    Library& lib = Lib();
    for (size_t i = 0; i < lib.emitters.size(); ++i) {
        // The first free slot is used again: with emitters 1, 2 and 3 loaded and 2 unloaded, the
        // next one gets handle 2. An old handle kept after unloading can therefore come to mean
        // another emitter.
        if (!lib.emitters[i]) {
            lib.emitters[i] = std::move(slot);
            return HM_EMITTER(i + 1);
        }
    }
    lib.emitters.push_back(std::move(slot));
    return HM_EMITTER(lib.emitters.size());
}

// Gives up an emitter's share in its frames and empties the simulation's frame list. No atlas
// space is freed here; DropUnusedAtlases does that at the next Magic_CreateAtlasesForEmitters.
void ReleaseFrames(EmitterSlot& slot) {
    Library& lib = Lib();
    for (const int id : slot.frames) {
        auto it = lib.frames.find(id);
        if (it != lib.frames.end() && it->second.refs > 0) --it->second.refs;
    }
    slot.frames.clear();
    slot.sim->SetFrames({});
}

void Queue(const MAGIC_CHANGE_ATLAS& change, const std::string& file = std::string()) {
    Lib().changes.push_back(PendingChange{change, file});
}

} // namespace

// ---- Files ----

HM_FILE Magic_OpenFileInMemory(const char* bytes, int size, const char* name) {
    Library& lib = Lib();
    const std::string label = name != nullptr ? name : "";
    // Null bytes are accepted only with size 0, which goes on to the reader to be judged there.
    if (size < 0 || (bytes == nullptr && size > 0)) {
        lib.lastError = label + ": no bytes";
        return 0;
    }
    auto slot = std::make_unique<FileSlot>();
    slot->name = label;
    std::string error;
    // When reading fails the slot dies with this scope, so no handle is used up.
    if (!particles::PtcReader::Read(bytes, size_t(size), slot->effect, error)) {
        lib.lastError = label + ": " + error;
        return 0;
    }
    lib.lastError.clear();
    for (size_t i = 0; i < lib.files.size(); ++i) {
        if (!lib.files[i]) {
            lib.files[i] = std::move(slot);
            return HM_FILE(i + 1);
        }
    }
    lib.files.push_back(std::move(slot));
    return HM_FILE(lib.files.size());
}

HM_FILE Magic_OpenFile(const char* path) {
    Library& lib = Lib();
    if (path == nullptr || *path == '\0') {
        lib.lastError = "no file name";
        return 0;
    }
    platform::FileSystem::Info info;
    if (!platform::FileSystem::stat(path, info) || info.isFolder) {
        lib.lastError = std::string(path) + ": cannot be opened";
        return 0;
    }
    // The size is checked before reading, so an oversized file is turned away without loading its
    // bytes.
    if (info.size > particles::PtcReader::kMaxFileBytes) {
        lib.lastError = std::string(path) + ": the file is larger than " +
                        std::to_string(particles::PtcReader::kMaxFileBytes) + " bytes";
        return 0;
    }
    std::vector<unsigned char> bytes;
    if (!platform::FileSystem::readFile(path, bytes)) {
        lib.lastError = std::string(path) + ": cannot be read";
        return 0;
    }
    return Magic_OpenFileInMemory(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()), path);
}

int Magic_CloseFile(HM_FILE file) {
    if (FileOf(file) == nullptr) return MAGIC_ERROR;
    // Only the slot is emptied, so the other files keep their handles. Loaded emitters live in
    // slots of their own and stay.
    Lib().files[size_t(file) - 1].reset();
    return MAGIC_SUCCESS;
}

void Magic_CloseAllFiles() {
    // Unlike Magic_CloseFile this drops the slots themselves, so the next file opened gets handle
    // 1 again.
    Lib().files.clear();
}

int Magic_SetCurrentFolder(HM_FILE file, const char* folder) {
    if (FileOf(file) == nullptr || folder == nullptr) return MAGIC_ERROR;
    const std::string name = folder;
    // The root is the only folder, so only names that lead to it or stay in it succeed.
    return name.empty() || name == "/" || name == ".." ? MAGIC_SUCCESS : MAGIC_ERROR;
}

const char* Magic_GetCurrentFolder(HM_FILE file) {
    return FileOf(file) != nullptr ? "/" : nullptr;
}

const char* Magic_FindNext(HM_FILE file, MAGIC_FIND_DATA* data) {
    FileSlot* slot = FileOf(file);
    if (slot == nullptr || data == nullptr) return nullptr;
    // Folders: the root folder holds no sub-folders.
    if ((data->mode & MAGIC_EMITTER) == 0) return nullptr;
    const auto& emitters = slot->effect.emitters;
    // The caller's structure carries the search position, so several searches can run side by
    // side. Null marks the end.
    if (data->next < 0 || size_t(data->next) >= emitters.size()) return nullptr;
    data->type = MAGIC_EMITTER;
    // The name points into the emitter's description and is not a copy for the caller.
    data->name = emitters[size_t(data->next)]->name.c_str();
    ++data->next;
    return data->name;
}

const char* Magic_FindFirst(HM_FILE file, MAGIC_FIND_DATA* data, int mode) {
    if (data == nullptr) return nullptr;
    *data = MAGIC_FIND_DATA();
    data->mode = mode;
    return Magic_FindNext(file, data);
}

HM_EMITTER Magic_LoadEmitter(HM_FILE file, const char* name) {
    Library& lib = Lib();
    FileSlot* slot = FileOf(file);
    if (slot == nullptr || name == nullptr) {
        lib.lastError = "no such file";
        return 0;
    }
    const std::string wanted = name;
    for (const auto& desc : slot->effect.emitters) {
        // Names must match exactly, and the first of several equal names wins.
        if (desc->name != wanted) continue;
        auto emitter = std::make_unique<EmitterSlot>();
        // The new emitter has no frames yet; its handle must be passed to
        // Magic_CreateAtlasesForEmitters to get them.
        emitter->sim = std::make_unique<ParticleSim>(desc);
        lib.lastError.clear();
        return AddEmitter(std::move(emitter));
    }
    lib.lastError = slot->name + ": no emitter \"" + wanted + "\"";
    return 0;
}

const char* Magic_GetLastError() {
    return Lib().lastError.c_str();
}

// ---- Emitters ----

int Magic_UnloadEmitter(HM_EMITTER emitter) {
    EmitterSlot* slot = SlotOf(emitter);
    if (slot == nullptr) return MAGIC_ERROR;
    // The counts must be lowered while the slot still holds its frame ids, or the atlases would
    // seem in use for good.
    ReleaseFrames(*slot);
    Lib().emitters[size_t(emitter) - 1].reset();
    return MAGIC_SUCCESS;
}

HM_EMITTER Magic_DuplicateEmitter(HM_EMITTER emitter) {
    EmitterSlot* slot = SlotOf(emitter);
    if (slot == nullptr) return 0;
    auto copy = std::make_unique<EmitterSlot>();
    // The simulation is copied with its present state, so the duplicate goes on from the same
    // point rather than from the start.
    copy->sim = std::make_unique<ParticleSim>(*slot->sim);
    // The copy uses the same places in the atlas, so each frame gains a reference and no atlas
    // change is queued.
    copy->frames = slot->frames;
    for (const int id : copy->frames)
        ++Lib().frames[id].refs;
    return AddEmitter(std::move(copy));
}

int Magic_CopyEmitterState(HM_EMITTER from, HM_EMITTER to) {
    EmitterSlot* source = SlotOf(from);
    EmitterSlot* target = SlotOf(to);
    if (source == nullptr || target == nullptr) return MAGIC_ERROR;
    // Descriptions are compared by address, not by content: both emitters must come from the same
    // description object, as two loads of one name from one open file do.
    if (&source->sim->Desc() != &target->sim->Desc()) return MAGIC_ERROR;
    if (source == target) return MAGIC_SUCCESS;
    // The assignment below would also bring the source's texture coordinates. The target keeps its
    // own, since its frames and their reference counts belong to its slot.
    std::vector<FrameUv> frames = target->sim->GetFrames();
    *target->sim = *source->sim;
    target->sim->SetFrames(std::move(frames));
    return MAGIC_SUCCESS;
}

bool Magic_IsEmitter(HM_EMITTER emitter) {
    return SimOf(emitter) != nullptr;
}

const char* Magic_GetEmitterName(HM_EMITTER emitter) {
    ParticleSim* sim = SimOf(emitter);
    return sim != nullptr ? sim->Desc().name.c_str() : nullptr;
}

int Magic_SetLoopMode(HM_EMITTER emitter, int mode) {
    ParticleSim* sim = SimOf(emitter);
    if (sim == nullptr || mode < MAGIC_NOLOOP || mode > MAGIC_FOREVER) return MAGIC_ERROR;
    sim->SetLoopMode(mode);
    return MAGIC_SUCCESS;
}

int Magic_GetLoopMode(HM_EMITTER emitter) {
    ParticleSim* sim = SimOf(emitter);
    return sim != nullptr ? sim->GetLoopMode() : MAGIC_ERROR;
}

int Magic_SetEmitterPositionMode(HM_EMITTER emitter, bool mode) {
    ParticleSim* sim = SimOf(emitter);
    if (sim == nullptr) return MAGIC_ERROR;
    sim->SetPositionMode(mode);
    return MAGIC_SUCCESS;
}

bool Magic_GetEmitterPositionMode(HM_EMITTER emitter) {
    ParticleSim* sim = SimOf(emitter);
    return sim != nullptr && sim->GetPositionMode();
}

int Magic_SetEmitterDirectionMode(HM_EMITTER emitter, bool mode) {
    ParticleSim* sim = SimOf(emitter);
    if (sim == nullptr) return MAGIC_ERROR;
    sim->SetDirectionMode(mode);
    return MAGIC_SUCCESS;
}

bool Magic_GetEmitterDirectionMode(HM_EMITTER emitter) {
    ParticleSim* sim = SimOf(emitter);
    return sim != nullptr && sim->GetDirectionMode();
}

int Magic_SetEmitterPosition(HM_EMITTER emitter, const MAGIC_POSITION* position) {
    ParticleSim* sim = SimOf(emitter);
    if (sim == nullptr || position == nullptr) return MAGIC_ERROR;
    // NaN and infinite coordinates are refused, and the emitter keeps its former position.
    if (!std::isfinite(position->x) || !std::isfinite(position->y) || !std::isfinite(position->z))
        return MAGIC_ERROR;
    sim->SetPosition(*position);
    return MAGIC_SUCCESS;
}

int Magic_GetEmitterPosition(HM_EMITTER emitter, MAGIC_POSITION* position) {
    ParticleSim* sim = SimOf(emitter);
    if (sim == nullptr || position == nullptr) return MAGIC_ERROR;
    *position = sim->GetPosition();
    return MAGIC_SUCCESS;
}

int Magic_SetEmitterDirection(HM_EMITTER emitter, float degrees) {
    ParticleSim* sim = SimOf(emitter);
    if (sim == nullptr || !std::isfinite(degrees)) return MAGIC_ERROR;
    sim->SetDirection(degrees);
    return MAGIC_SUCCESS;
}

float Magic_GetEmitterDirection(HM_EMITTER emitter) {
    ParticleSim* sim = SimOf(emitter);
    return sim != nullptr ? sim->GetDirection() : 0.0f;
}

int Magic_SetScale(HM_EMITTER emitter, float scale) {
    ParticleSim* sim = SimOf(emitter);
    // Zero is a valid scale; negative and non-finite ones leave the old scale in place.
    if (sim == nullptr || !std::isfinite(scale) || scale < 0.0f) return MAGIC_ERROR;
    sim->SetScale(scale);
    return MAGIC_SUCCESS;
}

float Magic_GetScale(HM_EMITTER emitter) {
    ParticleSim* sim = SimOf(emitter);
    return sim != nullptr ? sim->GetScale() : 0.0f;
}

int Magic_SetRandomSeed(HM_EMITTER emitter, uint32_t seed) {
    ParticleSim* sim = SimOf(emitter);
    if (sim == nullptr) return MAGIC_ERROR;
    sim->SetSeed(seed);
    return MAGIC_SUCCESS;
}

int Magic_SetInterval1(HM_EMITTER emitter, double milliseconds) {
    ParticleSim* sim = SimOf(emitter);
    // Ten minutes at most: a pre-run is made in one go.
    if (sim == nullptr || !std::isfinite(milliseconds) || milliseconds < 0.0 || milliseconds > 600000.0)
        return MAGIC_ERROR;
    sim->SetInterval1(milliseconds);
    return MAGIC_SUCCESS;
}

double Magic_GetInterval1(HM_EMITTER emitter) {
    ParticleSim* sim = SimOf(emitter);
    return sim != nullptr ? sim->GetInterval1() : 0.0;
}

bool Magic_IsInterval1(HM_EMITTER emitter) {
    ParticleSim* sim = SimOf(emitter);
    return sim != nullptr && sim->GetInterval1() > 0.0;
}

int Magic_EmitterToInterval1(HM_EMITTER emitter, float speedFactor, const char*) {
    ParticleSim* sim = SimOf(emitter);
    // Written as a negated comparison so that NaN is refused along with zero and negative factors.
    if (sim == nullptr || !(speedFactor > 0.0f)) return MAGIC_ERROR;
    sim->ToInterval1();
    return MAGIC_SUCCESS;
}

int Magic_Stop(HM_EMITTER emitter) {
    ParticleSim* sim = SimOf(emitter);
    if (sim == nullptr) return MAGIC_ERROR;
    // Stopping and restarting are the same step here. Whether the emitter then stands still
    // depends on the caller no longer updating it, as MP_Emitter does through its state.
    sim->Restart();
    return MAGIC_SUCCESS;
}

int Magic_Restart(HM_EMITTER emitter) {
    return Magic_Stop(emitter);
}

int Magic_SetInterrupt(HM_EMITTER emitter, bool interrupt) {
    ParticleSim* sim = SimOf(emitter);
    if (sim == nullptr) return MAGIC_ERROR;
    sim->SetInterrupt(interrupt);
    return MAGIC_SUCCESS;
}

bool Magic_IsInterrupt(HM_EMITTER emitter) {
    ParticleSim* sim = SimOf(emitter);
    return sim != nullptr && sim->IsInterrupt();
}

bool Magic_Update(HM_EMITTER emitter, double milliseconds) {
    ParticleSim* sim = SimOf(emitter);
    // False means either that the effect has ended or that the handle is unknown, so a caller that
    // stops on false copes with both.
    return sim != nullptr && sim->Update(milliseconds);
}

double Magic_GetPosition(HM_EMITTER emitter) {
    ParticleSim* sim = SimOf(emitter);
    return sim != nullptr ? sim->GetTime() : 0.0;
}

int Magic_GetParticleCount(HM_EMITTER emitter) {
    ParticleSim* sim = SimOf(emitter);
    return sim != nullptr ? int(sim->GetParticles().size()) : 0;
}

// ---- Atlases and drawing ----

void Magic_SetCleverModeForAtlas(bool clever) {
    Lib().clever = clever;
}

bool Magic_IsCleverModeForAtlas() {
    return Lib().clever;
}

void Magic_SetStartingScaleForAtlas(float scale) {
    // A value outside the range leaves the former scale. With 1 as the top, textures are shrunk or
    // kept, not enlarged.
    if (std::isfinite(scale) && scale > 0.0f && scale <= 1.0f) Lib().startingScale = scale;
}

namespace {

// A frame of `file` at that size: a shared one in clever mode, else a new one placed in an atlas.
int PlaceFrame(const std::string& file, int width, int height, int atlasWidth, int atlasHeight) {
    Library& lib = Lib();
    // Sharing needs the same file and the same size: one picture at 256 x 256 and at 128 x 128
    // makes two frames. A frame whose count fell to 0 is found too and comes back into use without
    // a new load.
    if (lib.clever) {
        for (auto& [id, frame] : lib.frames) {
            if (frame.file == file && frame.width == width && frame.height == height) {
                ++frame.refs;
                return id;
            }
        }
    }
    // The first atlas of the requested size with room is taken; atlases of other sizes are passed
    // over.
    Atlas* target = nullptr;
    for (Atlas& atlas : lib.atlases) {
        if (atlas.packer.GetWidth() == atlasWidth && atlas.packer.GetHeight() == atlasHeight &&
            atlas.packer.Fits(width, height)) {
            target = &atlas;
            break;
        }
    }
    if (target == nullptr) {
        Atlas atlas;
        atlas.index = lib.nextAtlas++;
        atlas.packer = particles::AtlasPacker(atlasWidth, atlasHeight);
        lib.atlases.push_back(atlas);
        // The pointer is taken after the push, because growing the vector can move its elements.
        target = &lib.atlases.back();
        MAGIC_CHANGE_ATLAS create;
        create.type = MAGIC_CHANGE_ATLAS_CREATE;
        create.index = atlas.index;
        create.width = atlasWidth;
        create.height = atlasHeight;
        // Queued ahead of the load below, since the receiver must have the atlas before a frame
        // can be put in it.
        Queue(create);
    }
    Frame frame;
    frame.file = file;
    frame.width = width;
    frame.height = height;
    frame.atlas = target->index;
    frame.refs = 1;
    // Place fills in the frame's position, so it must run before the frame is stored and before
    // the load change copies x and y.
    target->packer.Place(width, height, frame.x, frame.y);
    const int id = lib.nextFrame++;
    lib.frames[id] = frame;
    target->frames.push_back(id);
    MAGIC_CHANGE_ATLAS load;
    load.type = MAGIC_CHANGE_ATLAS_LOAD;
    load.index = target->index;
    load.x = frame.x;
    load.y = frame.y;
    load.frameWidth = width;
    load.frameHeight = height;
    Queue(load, file);
    return id;
}

void DropUnusedAtlases() {
    Library& lib = Lib();
    for (auto it = lib.atlases.begin(); it != lib.atlases.end();) {
        // One frame in use keeps the whole atlas, with the places of its unused frames.
        const bool used = std::any_of(it->frames.begin(), it->frames.end(),
                                      [&](int id) { return lib.frames[id].refs > 0; });
        if (used) {
            ++it;
            continue;
        }
        // The frame records go with their atlas; otherwise clever mode could later share a frame
        // whose picture is gone.
        for (const int id : it->frames)
            lib.frames.erase(id);
        MAGIC_CHANGE_ATLAS remove;
        remove.type = MAGIC_CHANGE_ATLAS_DELETE;
        remove.index = it->index;
        Queue(remove);
        it = lib.atlases.erase(it);
    }
}

} // namespace

int Magic_CreateAtlasesForEmitters(int width, int height, int count, const HM_EMITTER* emitters, int, float) {
    Library& lib = Lib();
    // Room for the largest frame (1024) with its padding.
    if (width < 8 || height < 8 || width > 8192 || height > 8192 || count < 0 ||
        (count > 0 && emitters == nullptr))
        return MAGIC_ERROR;
    for (int i = 0; i < count; ++i) {
        EmitterSlot* slot = SlotOf(emitters[i]);
        // Unknown handles are skipped, and so are emitters that already have frames, so passing a
        // handle twice does not count its frames twice.
        if (slot == nullptr || !slot->frames.empty()) continue;
        std::vector<FrameUv> uvs;
        for (const particles::TextureFrame& tf : slot->sim->Desc().frames) {
            const int maxW = width - 2 * particles::AtlasPacker::kPadding;
            const int maxH = height - 2 * particles::AtlasPacker::kPadding;
            // The scaled size is rounded and kept between 1 and the atlas side less its padding.
            // At scale 0.5 a width of 300 becomes 150; at 0.25 a width of 1 rounds to 0 and is
            // raised to 1.
            const int w = std::clamp(int(std::lround(tf.width * lib.startingScale)), 1, maxW);
            const int h = std::clamp(int(std::lround(tf.height * lib.startingScale)), 1, maxH);
            const int id = PlaceFrame(tf.file, w, h, width, height);
            slot->frames.push_back(id);
            const Frame& frame = lib.frames[id];
            // A shared frame may lie in a different atlas from the one filled last, so the atlas
            // is looked up by its number.
            const Atlas* atlas = nullptr;
            for (const Atlas& a : lib.atlases)
                if (a.index == frame.atlas) atlas = &a;
            const float aw = float(atlas->packer.GetWidth()), ah = float(atlas->packer.GetHeight());
            // Corners are stored as fractions of the atlas side: in a 2048 wide atlas, a frame at
            // x 512 with width 256 runs from 0.25 to 0.375.
            uvs.push_back(FrameUv{frame.atlas, frame.x / aw, frame.y / ah, (frame.x + frame.width) / aw,
                                  (frame.y + frame.height) / ah});
        }
        slot->sim->SetFrames(std::move(uvs));
    }
    // Done after placing, so that new emitters can first take up frames whose count had fallen to
    // 0 and so save their atlas.
    DropUnusedAtlases();
    return MAGIC_SUCCESS;
}

void Magic_ReloadAtlases() {
    Library& lib = Lib();
    // Waiting changes are dropped because the loop queues the full present state. The receiver
    // must have discarded its old atlases, since waiting deletes go as well.
    lib.changes.clear();
    for (const Atlas& atlas : lib.atlases) {
        MAGIC_CHANGE_ATLAS create;
        create.type = MAGIC_CHANGE_ATLAS_CREATE;
        create.index = atlas.index;
        create.width = atlas.packer.GetWidth();
        create.height = atlas.packer.GetHeight();
        Queue(create);
        for (const int id : atlas.frames) {
            const Frame& frame = lib.frames[id];
            MAGIC_CHANGE_ATLAS load;
            load.type = MAGIC_CHANGE_ATLAS_LOAD;
            load.index = atlas.index;
            load.x = frame.x;
            load.y = frame.y;
            load.frameWidth = frame.width;
            load.frameHeight = frame.height;
            Queue(load, frame.file);
        }
    }
}

bool Magic_GetAtlasChange(MAGIC_CHANGE_ATLAS* change) {
    Library& lib = Lib();
    if (change == nullptr || lib.changes.empty()) return false;
    // Moved into the library's state before it leaves the queue, so the file name given out stays
    // valid until the next successful call.
    lib.current = std::move(lib.changes.front());
    lib.changes.pop_front();
    *change = lib.current.change;
    // Creates and deletes carry no file, so their pointer is null.
    change->file = lib.current.change.type == MAGIC_CHANGE_ATLAS_LOAD ? lib.current.file.c_str() : nullptr;
    return true;
}

int Magic_PrepareRenderedLists(HM_EMITTER emitter) {
    ParticleSim* sim = SimOf(emitter);
    // This fills the lists that Magic_GetRenderedList reads, so it must come first in each drawing
    // pass; the result is their count.
    return sim != nullptr ? sim->PrepareRender() : 0;
}

int Magic_GetRenderedList(HM_EMITTER emitter, int index, MAGIC_RENDERED_LIST* list) {
    ParticleSim* sim = SimOf(emitter);
    if (sim == nullptr || list == nullptr || index < 0 || size_t(index) >= sim->GetLists().size())
        return MAGIC_ERROR;
    *list = sim->GetLists()[size_t(index)];
    return MAGIC_SUCCESS;
}

// ---- Text ----

const char* Magic_UTF16to8(const unsigned short* text) {
    std::string& out = Lib().utf8;
    out.clear();
    if (text == nullptr) return out.c_str();
    // Appends one code point in one to four bytes. For 0x20AC the three-byte branch gives E2 82
    // AC.
    auto put = [&out](uint32_t c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    };
    for (size_t i = 0; text[i] != 0; ++i) {
        const uint32_t unit = text[i];
        // A high and a low surrogate make one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200
        // = 0x1F600. Looking one unit ahead is sound, since at worst it is the closing zero.
        if (unit >= 0xD800 && unit <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            put(0x10000 + ((unit - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A surrogate without its partner becomes the replacement character.
            put(0xFFFD);
        } else {
            put(unit);
        }
    }
    return out.c_str();
}

const unsigned short* Magic_UTF8to16(const unsigned char* text) {
    std::vector<unsigned short>& out = Lib().utf16;
    out.clear();
    if (text != nullptr) {
        size_t i = 0;
        while (text[i] != 0) {
            const unsigned char b = text[i];
            uint32_t c = 0xFFFD;
            int extra = 0;
            // The smallest code point that needs this many bytes. Anything below it is an overlong
            // form: C0 80 decodes to 0, which is under 0x80, and is replaced.
            uint32_t low = 0;
            if (b < 0x80)
                c = b, extra = 0;
            else if ((b & 0xE0) == 0xC0)
                c = b & 0x1F, extra = 1, low = 0x80;
            else if ((b & 0xF0) == 0xE0)
                c = b & 0x0F, extra = 2, low = 0x800;
            else if ((b & 0xF8) == 0xF0)
                c = b & 0x07, extra = 3, low = 0x10000;
            else
                extra = -1;
            // The lead byte is passed over even when it is invalid, so the loop moves on each
            // time.
            ++i;
            bool ok = extra >= 0;
            for (int k = 0; ok && k < extra; ++k) {
                // The offending byte is not consumed and is decoded afresh: E2 41 gives the
                // replacement character and then 'A'. The closing zero fails this test too, so a
                // cut-off sequence does not read past the end.
                if ((text[i] & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                c = (c << 6) | (text[i] & 0x3F);
                ++i;
            }
            // Broken, overlong, too large and surrogate values each become one replacement
            // character.
            if (!ok || c < low || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
            if (c >= 0x10000) {
                // Splits the value into two surrogates: 0x1F600 leaves 0xF600, whose upper part
                // 0x3D gives D83D and whose lower ten bits 0x200 give DE00.
                c -= 0x10000;
                out.push_back((unsigned short)(0xD800 + (c >> 10)));
                out.push_back((unsigned short)(0xDC00 + (c & 0x3FF)));
            } else {
                out.push_back((unsigned short)c);
            }
        }
    }
    // Added even for null input, so the caller gets an ended, empty text rather than a null
    // pointer.
    out.push_back(0);
    return out.data();
}

// ---- Library state ----

void Magic_DestroyAll() {
    Library& lib = Lib();
    lib.files.clear();
    lib.emitters.clear();
    lib.frames.clear();
    lib.atlases.clear();
    // No delete changes are queued for the atlases, so the caller must drop its own, as
    // MP_Manager::Destroy does.
    lib.changes.clear();
    lib.current = PendingChange();
    // Numbering starts over, so handles and atlas numbers from before this call must not be used
    // again.
    lib.nextFrame = 1;
    lib.nextAtlas = 1;
    // These match the initial values in Library, so clever mode and the scale must be set again
    // after a reset if others are wanted.
    lib.clever = true;
    lib.startingScale = 1.0f;
    lib.lastError.clear();
}
