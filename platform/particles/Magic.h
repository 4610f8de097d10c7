#pragma once
#include <cstdint>

// Our particle library: C-style calls named Magic_ plus the operation, working on integer handles
// of open effect files and loaded emitters. Effect files are ".ptc" text files (README-format.md
// beside this header). Emitters are simulated in fixed steps of 10 ms from a seed of their own,
// so the same seed and the same sequence of updates always give the same particles, and a
// pre-run is exactly the same as that many updates. Textures are packed into shared atlases; the
// changes the program must make to its atlas pictures are handed out one at a time.
// Main thread only.

using HM_FILE = int;
using HM_EMITTER = int;

constexpr int MAGIC_SUCCESS = 0;
constexpr int MAGIC_ERROR = -1;

// What Magic_FindFirst and Magic_FindNext look for, and the kind of the entry they found.
constexpr int MAGIC_FOLDER = 1;
constexpr int MAGIC_EMITTER = 2;

// Loop modes: play the emission cycle once, repeat it, or emit for ever.
constexpr int MAGIC_NOLOOP = 0;
constexpr int MAGIC_LOOP = 1;
constexpr int MAGIC_FOREVER = 2;

// Blending of a rendered list.
constexpr int MAGIC_BLENDING_NORMAL = 0;
constexpr int MAGIC_BLENDING_ADD = 1;

// Kinds of atlas change.
constexpr int MAGIC_CHANGE_ATLAS_CREATE = 0;
constexpr int MAGIC_CHANGE_ATLAS_DELETE = 1;
constexpr int MAGIC_CHANGE_ATLAS_LOAD = 2;

// The simulation's fixed step.
constexpr int MAGIC_STEP_MS = 10;

struct MAGIC_FIND_DATA {
    int type = 0;               // MAGIC_FOLDER or MAGIC_EMITTER
    const char* name = nullptr; // valid until the file is closed
    int next = 0;               // where the search goes on
    int mode = 0;
};

struct MAGIC_POSITION {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// One pending change to the program's atlas pictures.
struct MAGIC_CHANGE_ATLAS {
    int type = 0;
    int index = 0;              // the atlas: the same number from its creation to its deletion
    int width = 0, height = 0;  // create: the atlas size
    const char* file = nullptr; // load: texture file name (relative to the texture folder)
    int x = 0, y = 0;           // load: the frame rectangle inside the atlas
    int frameWidth = 0, frameHeight = 0;
};

struct MAGIC_VERTEX {
    float x = 0.0f, y = 0.0f; // the emitter's coordinates
    float u = 0.0f, v = 0.0f; // 0..1 of the atlas
};

// One particle: four corners clockwise from the top left, one colour 0xAARRGGBB.
struct MAGIC_PARTICLE_VERTEXES {
    MAGIC_VERTEX vertex[4];
    uint32_t color = 0xFFFFFFFFu;
};

// Particles of one emitter that share an atlas and a blending, in drawing order.
struct MAGIC_RENDERED_LIST {
    int atlas = 0;
    int blending = MAGIC_BLENDING_NORMAL;
    int count = 0;
    const MAGIC_PARTICLE_VERTEXES* particles = nullptr; // valid until the emitter changes
};

// ---- Files ----

// Opens and reads an effect file; 0 when it cannot be read or is not a valid effect (the reason
// is in Magic_GetLastError).
HM_FILE Magic_OpenFile(const char* path);
// The same from bytes in memory; `name` is used in error messages.
HM_FILE Magic_OpenFileInMemory(const char* bytes, int size, const char* name);
int Magic_CloseFile(HM_FILE file);
void Magic_CloseAllFiles();
// All emitters of a file sit in its root folder: "" stays, "/" and ".." go to the root; any other
// folder name is an error.
int Magic_SetCurrentFolder(HM_FILE file, const char* folder);
const char* Magic_GetCurrentFolder(HM_FILE file);
// The first entry of the current folder of the kinds in `mode` (MAGIC_FOLDER | MAGIC_EMITTER);
// null when there is none.
const char* Magic_FindFirst(HM_FILE file, MAGIC_FIND_DATA* data, int mode);
const char* Magic_FindNext(HM_FILE file, MAGIC_FIND_DATA* data);
// A new emitter from the file's emitter of that name; 0 when there is none.
HM_EMITTER Magic_LoadEmitter(HM_FILE file, const char* name);
// The last error of an open or a load, "" when the last one succeeded.
const char* Magic_GetLastError();

// ---- Emitters ----

int Magic_UnloadEmitter(HM_EMITTER emitter);
// A new emitter in the same state as this one (same particles, same random sequence ahead).
HM_EMITTER Magic_DuplicateEmitter(HM_EMITTER emitter);
// Puts `to` in the state of `from`; both must come from the same emitter description.
int Magic_CopyEmitterState(HM_EMITTER from, HM_EMITTER to);
bool Magic_IsEmitter(HM_EMITTER emitter);
const char* Magic_GetEmitterName(HM_EMITTER emitter);
int Magic_SetLoopMode(HM_EMITTER emitter, int mode);
int Magic_GetLoopMode(HM_EMITTER emitter);
// Mode 1: moving the emitter carries its living particles along; 0: they stay where they are.
int Magic_SetEmitterPositionMode(HM_EMITTER emitter, bool mode);
bool Magic_GetEmitterPositionMode(HM_EMITTER emitter);
// Mode 1: turning the emitter turns its living particles about it; 0: they keep their course.
int Magic_SetEmitterDirectionMode(HM_EMITTER emitter, bool mode);
bool Magic_GetEmitterDirectionMode(HM_EMITTER emitter);
int Magic_SetEmitterPosition(HM_EMITTER emitter, const MAGIC_POSITION* position);
int Magic_GetEmitterPosition(HM_EMITTER emitter, MAGIC_POSITION* position);
// Degrees, added to the direction of new particles.
int Magic_SetEmitterDirection(HM_EMITTER emitter, float degrees);
float Magic_GetEmitterDirection(HM_EMITTER emitter);
int Magic_SetScale(HM_EMITTER emitter, float scale);
float Magic_GetScale(HM_EMITTER emitter);
int Magic_SetRandomSeed(HM_EMITTER emitter, uint32_t seed);
// The pre-run length in milliseconds.
int Magic_SetInterval1(HM_EMITTER emitter, double milliseconds);
double Magic_GetInterval1(HM_EMITTER emitter);
// True when the emitter has a pre-run length above 0.
bool Magic_IsInterval1(HM_EMITTER emitter);
// Starts the emitter afresh and runs it for its pre-run length in 10 ms steps, so that it shows
// what it would after that many updates. `speedFactor` must be above 0; `cacheFile` is not used.
int Magic_EmitterToInterval1(HM_EMITTER emitter, float speedFactor, const char* cacheFile);
// Back to the start: no particles, time 0, the random sequence from its seed.
int Magic_Stop(HM_EMITTER emitter);
int Magic_Restart(HM_EMITTER emitter);
// Interrupted: no new particles; the living ones finish.
int Magic_SetInterrupt(HM_EMITTER emitter, bool interrupt);
bool Magic_IsInterrupt(HM_EMITTER emitter);
// Advances by `milliseconds` (whole 10 ms steps; the rest is kept for the next call). False when
// the emitter has finished: it emits no more (interrupted, or a single cycle over) and no
// particle lives.
bool Magic_Update(HM_EMITTER emitter, double milliseconds);
double Magic_GetPosition(HM_EMITTER emitter);
int Magic_GetParticleCount(HM_EMITTER emitter);

// ---- Atlases and drawing ----

// Clever mode shares one atlas frame between all emitters that name the same texture at the
// same size; the starting scale multiplies every frame size.
void Magic_SetCleverModeForAtlas(bool clever);
bool Magic_IsCleverModeForAtlas();
void Magic_SetStartingScaleForAtlas(float scale);
// Places the texture frames of the emitters that have none yet into atlases of width x height
// (new atlases when the existing ones are full) and drops the atlases no loaded emitter uses any
// more; the changes are then read with Magic_GetAtlasChange. `step` and `scaleStep` are kept for
// the caller's record.
int Magic_CreateAtlasesForEmitters(int width, int height, int count, const HM_EMITTER* emitters, int step,
                                   float scaleStep);
// Queues the creation of every atlas and the load of every frame again (the pictures were lost).
void Magic_ReloadAtlases();
// The next pending change; false when there is none.
bool Magic_GetAtlasChange(MAGIC_CHANGE_ATLAS* change);
// Builds the emitter's rendered lists and returns how many there are.
int Magic_PrepareRenderedLists(HM_EMITTER emitter);
int Magic_GetRenderedList(HM_EMITTER emitter, int index, MAGIC_RENDERED_LIST* list);

// ---- Text ----

// Zero-terminated conversions into a buffer of the library that the next call of the same
// function overwrites. Invalid input becomes U+FFFD.
const char* Magic_UTF16to8(const unsigned short* text);
const unsigned short* Magic_UTF8to16(const unsigned char* text);

// ---- Library state ----

// Closes every file, unloads every emitter and forgets every atlas (tests and shutdown).
void Magic_DestroyAll();
