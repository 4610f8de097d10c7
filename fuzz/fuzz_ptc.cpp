// Feeds outside bytes to the ".ptc" effect reader, then plays whatever it accepts: every emitter
// is loaded, placed in atlases, pre-run, updated and drawn. A refused file must say why; an
// accepted one must hold only emitters the simulation can run.
#include "platform/particles/Magic.h"
#include "platform/particles/PtcReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    particles::EffectFile effect;
    std::string error;
    const char* bytes = reinterpret_cast<const char*>(data);
    if (!particles::PtcReader::Read(bytes, size, effect, error)) {
        if (error.empty() || !effect.emitters.empty()) std::abort();
        return 0;
    }
    for (const auto& e : effect.emitters) {
        if (e->frames.empty() || e->alpha.keys.empty() || e->red.keys.size() != e->blue.keys.size())
            std::abort();
        for (size_t i = 1; i < e->alpha.keys.size(); ++i)
            if (e->alpha.keys[i].time <= e->alpha.keys[i - 1].time) std::abort();
    }

    const HM_FILE file = Magic_OpenFileInMemory(bytes, int(size), "fuzz.ptc");
    if (file == 0) std::abort();
    std::vector<HM_EMITTER> emitters;
    MAGIC_FIND_DATA find;
    for (const char* name = Magic_FindFirst(file, &find, MAGIC_FOLDER | MAGIC_EMITTER); name != nullptr;
         name = Magic_FindNext(file, &find)) {
        const HM_EMITTER e = Magic_LoadEmitter(file, name);
        if (e == 0) std::abort();
        emitters.push_back(e);
    }
    if (emitters.size() != effect.emitters.size()) std::abort();
    Magic_CloseAllFiles();
    Magic_CreateAtlasesForEmitters(2048, 2048, int(emitters.size()), emitters.data(), 1, 0.1f);
    MAGIC_CHANGE_ATLAS change;
    while (Magic_GetAtlasChange(&change)) {
        if (change.type == MAGIC_CHANGE_ATLAS_LOAD &&
            (change.x < 0 || change.y < 0 || change.x + change.frameWidth > 2048 ||
             change.y + change.frameHeight > 2048))
            std::abort();
    }
    for (const HM_EMITTER e : emitters) {
        // A short pre-run: the file's own one may be ten minutes long.
        Magic_SetInterval1(e, 50);
        Magic_EmitterToInterval1(e, 1.0f, nullptr);
        for (int i = 0; i < 5; ++i)
            Magic_Update(e, 10);
        const int lists = Magic_PrepareRenderedLists(e);
        int drawn = 0;
        for (int i = 0; i < lists; ++i) {
            MAGIC_RENDERED_LIST list;
            if (Magic_GetRenderedList(e, i, &list) != MAGIC_SUCCESS) std::abort();
            drawn += list.count;
        }
        if (drawn != Magic_GetParticleCount(e)) std::abort();
    }
    Magic_DestroyAll();
    return 0;
}
