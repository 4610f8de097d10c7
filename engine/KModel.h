#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/KObjectBase.h"

class KBatch;
class KGraphic;
class KWindow;

// One triangle of a model: its three vertices (indexes into each frame's positions), the smoothing
// group whose vertex normals its corners take (0..3), its material, and the texture coordinates
// of its corners (u0, v0, u1, v1, u2, v2).
struct KModelFace {
    int32_t vertex[3];
    int32_t smoothingGroup;
    int32_t material;
    float uv[6];
};

// What a model reads of a material. A texture the model made itself (ownTexture) is deleted with
// the model; any other stays the caller's.
struct KModelMaterial {
    bool doubleSided = false;
    bool transparent = false;
    float color[3] = {1, 1, 1};
    bool ownTexture = false;
    KGraphic* texture = nullptr;
};

// A keyframed triangle mesh: every frame has its own vertex positions, the faces and texture
// coordinates are shared. All frames live in one static vertex buffer with lighting normals, and a
// frame is drawn by offset, one draw call per run of faces with the same material.
class KModel : public KObjectBase {
public:
    static constexpr int kSmoothingGroups = 4;

    KModel() = default;
    ~KModel() override;
    KModel(const KModel&) = delete;
    KModel& operator=(const KModel&) = delete;

    // Draws one frame (negative frames draw frame 0, frames past the end the last one).
    virtual void draw(KWindow* window, float frame);

    // Replaces the model: `positions` holds `frameCount` arrays of 3 floats per vertex; faces refer
    // to vertices 0..verticesPerFrame-1 and materials 0..materialCount-1. False (and an empty model,
    // with a log line) when the data refers to something that is not there.
    bool buildFromFrames(int frameCount, int verticesPerFrame, const float* const* positions, int faceCount,
                         const KModelFace* faces, const KModelMaterial* materials, int materialCount = 1);

    int getFrameCount() const { return m_frameCount; }
    int getFaceCount() const { return int(m_faces.size()); }
    const KModelFace& getFace(int index) const { return m_faces[size_t(index)]; }
    // The normal of corner `corner` of face `face` in frame `frame` (3 floats).
    const float* getCornerNormal(int frame, int face, int corner) const;

    // A run of faces with one material: first vertex and vertex count in a frame, material.
    struct Part {
        int firstVertex;
        int vertexCount;
        int material;
    };
    const std::vector<Part>& getParts() const { return m_parts; }

protected:
    // Draws the frame's parts. With `texture` every part uses it (its wrap mode set to `wrapMode`
    // first) instead of its material's; `cullMode` goes to the depth-write switches and `alpha`
    // becomes the material colour's alpha.
    void drawParts(KWindow* window, float frame, KGraphic* texture, int wrapMode, int cullMode, float alpha);
    void freeModel();
    // Makes the vertex buffer afresh from the key frames, the texture coordinates scaled by
    // `uScale` and `vScale`; false (with a log line) when it could not be had.
    bool buildVertexBuffer(float uScale = 1.0f, float vScale = 1.0f);

public:
    // The frame index a frame value draws.
    int frameIndex(float frame) const;

protected:
    int m_frameCount = 0;
    int m_verticesPerFrame = 0;
    std::vector<std::vector<float>> m_positions;     // per frame, 3 floats per vertex
    std::vector<std::vector<float>> m_faceNormals;   // per frame, 3 floats per face
    std::vector<std::vector<float>> m_cornerNormals; // per frame, 9 floats per face
    std::vector<KModelFace> m_faces;
    std::vector<KModelMaterial> m_materials;
    std::vector<Part> m_parts;
    KBatch* m_batch = nullptr;
};
