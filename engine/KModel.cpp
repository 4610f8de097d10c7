/*
 * Turns keyframed triangle meshes into one vertex buffer and draws a chosen frame of it, material
 * by material. buildFromFrames checks and copies the caller's arrays, derives face and corner
 * normals for each frame, adds back faces for double-sided materials, sorts the faces by material
 * and groups them into parts. buildVertexBuffer then writes all frames one after another, so
 * picking a frame while drawing is just a vertex offset. The copied positions, faces and normals
 * stay in memory because drawParts rebuilds the buffer from them when it is missing or lost. The
 * face array and the per-frame normal arrays share one face index, so any reordering must be
 * applied to all of them.
 */
#include "engine/KModel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/KBatch.h"
#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KLog.h"
#include "engine/KWindow.h"

namespace {

void normalise(float* v) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays zero instead of dividing by zero; a triangle with no area therefore ends
    // up with a zero normal.
    if (length > 0) {
        v[0] /= length, v[1] /= length, v[2] /= length;
    }
}

// Transparent materials sort after every opaque one, each kind in material order.
uint32_t sortKey(const KModelFace& face, const std::vector<KModelMaterial>& materials) {
    // With materials 0 and 2 opaque and 1 transparent the keys are 0, 2 and 0x80000001, which
    // gives the draw order 0, 2, 1.
    uint32_t key = uint32_t(face.material);
    if (materials[size_t(face.material)].transparent) {
        key |= 0x80000000u;
    }
    return key;
}

} // namespace

KModel::~KModel() {
    freeModel();
}

void KModel::freeModel() {
    for (KModelMaterial& material : m_materials) {
        // Textures without the ownTexture mark belong to the caller and outlive the model.
        if (material.ownTexture) {
            delete material.texture;
            material.texture = nullptr;
        }
    }
    m_materials.clear();
    m_positions.clear();
    m_faceNormals.clear();
    m_cornerNormals.clear();
    m_faces.clear();
    m_parts.clear();
    delete m_batch;
    m_batch = nullptr;
    m_frameCount = 0;
    m_verticesPerFrame = 0;
}

const float* KModel::getCornerNormal(int frame, int face, int corner) const {
    // Nine floats per face, three per corner: face 2, corner 1 starts at 2 * 9 + 1 * 3 = 21. The
    // face index is the one after sorting, and nothing is range-checked here.
    return m_cornerNormals[size_t(frame)].data() + size_t(face) * 9 + size_t(corner) * 3;
}

bool KModel::buildFromFrames(int frameCount, int verticesPerFrame, const float* const* positions,
                             int faceCount, const KModelFace* faces, const KModelMaterial* materials,
                             int materialCount) {
    // The old model goes before the input is checked, so a failed build leaves an empty model that
    // draws nothing.
    freeModel();
    if (frameCount <= 0 || verticesPerFrame <= 0 || faceCount <= 0 || positions == nullptr ||
        faces == nullptr || materials == nullptr || materialCount <= 0) {
        logMessage("Model: nothing to build, ERROR");
        return false;
    }
    for (int f = 0; f < frameCount; ++f) {
        if (positions[f] == nullptr) {
            logMessage("Model: frame %d has no positions, ERROR", f);
            return false;
        }
    }
    for (int k = 0; k < faceCount; ++k) {
        const KModelFace& face = faces[k];
        bool ok = face.material >= 0 && face.material < materialCount;
        for (int c = 0; c < 3; ++c) {
            ok = ok && face.vertex[c] >= 0 && face.vertex[c] < verticesPerFrame;
        }
        if (!ok) {
            // Reading on would index past the frames or the materials.
            logMessage("Model: face %d refers to a missing vertex or material, ERROR", k);
            return false;
        }
    }
    // Members are filled in from here on, after all checks have passed; the loops below index
    // without checking again.
    m_frameCount = frameCount;
    m_verticesPerFrame = verticesPerFrame;
    m_faces.assign(faces, faces + faceCount);
    m_materials.assign(materials, materials + materialCount);
    for (KModelMaterial& material : m_materials) {
        if (material.texture == nullptr) {
            material.texture = createKGraphic();
            if (material.texture != nullptr) {
                material.texture->setTextureQuality(true);
                // Marks the texture made here so that freeModel deletes it.
                material.ownTexture = true;
            }
        }
    }

    // Normals, per frame.
    m_positions.resize(size_t(frameCount));
    m_faceNormals.resize(size_t(frameCount));
    m_cornerNormals.resize(size_t(frameCount));
    // One slot per vertex and smoothing group, so a vertex shared by faces of different groups
    // gets a separate normal for each, and the edge between those groups stays sharp.
    std::vector<float> vertexNormals(size_t(verticesPerFrame) * kSmoothingGroups * 3);
    std::vector<int> uses(size_t(verticesPerFrame) * kSmoothingGroups);
    for (int f = 0; f < frameCount; ++f) {
        m_positions[f].assign(positions[f], positions[f] + size_t(verticesPerFrame) * 3);
        const float* p = m_positions[f].data();
        std::vector<float>& faceNormals = m_faceNormals[f];
        faceNormals.assign(size_t(faceCount) * 3, 0);
        std::fill(vertexNormals.begin(), vertexNormals.end(), 0.0f);
        std::fill(uses.begin(), uses.end(), 0);
        for (int k = 0; k < faceCount; ++k) {
            const KModelFace& face = m_faces[k];
            const float* p0 = p + face.vertex[0] * 3;
            const float* p1 = p + face.vertex[1] * 3;
            const float* p2 = p + face.vertex[2] * 3;
            // Both edges start at corner 1, and their cross product is the normal: corners
            // (1,0,0), (0,0,0), (0,1,0) give a = (1,0,0), b = (0,1,0) and n = (0,0,1). Exchanging
            // corners 0 and 2 flips the sign.
            const float a[3] = {p0[0] - p1[0], p0[1] - p1[1], p0[2] - p1[2]};
            const float b[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
            float* n = faceNormals.data() + k * 3;
            n[0] = a[1] * b[2] - a[2] * b[1];
            n[1] = a[2] * b[0] - a[0] * b[2];
            n[2] = a[0] * b[1] - a[1] * b[0];
            // Unit length before summing makes a large and a small face count equally in the
            // vertex average.
            normalise(n);
            const int group = face.smoothingGroup;
            if (group < 0 || group >= kSmoothingGroups) {
                continue; // a face outside the groups smooths nothing
            }
            for (int c = 0; c < 3; ++c) {
                const size_t slot = size_t(face.vertex[c]) * kSmoothingGroups + size_t(group);
                for (int i = 0; i < 3; ++i) {
                    vertexNormals[slot * 3 + i] += n[i];
                }
                ++uses[slot];
            }
        }
        for (size_t slot = 0; slot < uses.size(); ++slot) {
            if (uses[slot] > 0) {
                for (int i = 0; i < 3; ++i) {
                    vertexNormals[slot * 3 + i] /= float(uses[slot]);
                }
                // The average of unit vectors is usually shorter than one: (1,0,0) and (0,1,0)
                // average to (0.5,0.5,0), which becomes about (0.707,0.707,0). Exactly opposite
                // normals cancel and stay zero.
                normalise(&vertexNormals[slot * 3]);
            }
        }
        std::vector<float>& corners = m_cornerNormals[f];
        corners.assign(size_t(faceCount) * 9, 0);
        for (int k = 0; k < faceCount; ++k) {
            const KModelFace& face = m_faces[k];
            const int group = face.smoothingGroup;
            for (int c = 0; c < 3; ++c) {
                const float* source =
                    group >= 0 && group < kSmoothingGroups
                        ? &vertexNormals[(size_t(face.vertex[c]) * kSmoothingGroups + group) * 3]
                        : faceNormals.data() + k * 3; // flat shading for such a face
                std::copy(source, source + 3, corners.begin() + k * 9 + c * 3);
            }
        }
    }

    // Double-sided materials: a mirrored copy of each of their faces, corners 0 and 2 exchanged,
    // with negated normals.
    for (int k = 0; k < faceCount; ++k) {
        // Taken by value because the push_back below may move the array. The loop stops at the
        // original faceCount, so the copies are not mirrored again.
        const KModelFace face = m_faces[k];
        if (!m_materials[size_t(face.material)].doubleSided) {
            continue;
        }
        KModelFace copy = face;
        std::swap(copy.vertex[0], copy.vertex[2]);
        std::swap(copy.uv[0], copy.uv[4]);
        std::swap(copy.uv[1], copy.uv[5]);
        m_faces.push_back(copy);
        for (int f = 0; f < frameCount; ++f) {
            std::vector<float>& corners = m_cornerNormals[f];
            const float* n = corners.data() + k * 9;
            // The corners are reversed to match the exchanged vertices. A local array is needed
            // because the insert may reallocate the vector that n points into.
            const float mirrored[9] = {-n[6], -n[7], -n[8], -n[3], -n[4], -n[5], -n[0], -n[1], -n[2]};
            corners.insert(corners.end(), mirrored, mirrored + 9);
            std::vector<float>& faceNormals = m_faceNormals[f];
            const float fn[3] = {-faceNormals[k * 3], -faceNormals[k * 3 + 1], -faceNormals[k * 3 + 2]};
            faceNormals.insert(faceNormals.end(), fn, fn + 3);
        }
    }

    // Opaque materials first, then transparent ones, each in material order; stable, so faces of
    // one material keep their order.
    const int total = int(m_faces.size());
    // order[i] is the old index of the face that moves to place i; the same permutation is applied
    // to the faces and to both normal arrays of each frame.
    std::vector<int> order(static_cast<size_t>(total));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return sortKey(m_faces[size_t(a)], m_materials) < sortKey(m_faces[size_t(b)], m_materials);
    });
    std::vector<KModelFace> sortedFaces(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) {
        sortedFaces[size_t(i)] = m_faces[size_t(order[size_t(i)])];
    }
    m_faces.swap(sortedFaces);
    for (int f = 0; f < frameCount; ++f) {
        std::vector<float> corners(size_t(total) * 9);
        std::vector<float> normals(size_t(total) * 3);
        for (int i = 0; i < total; ++i) {
            const int from = order[size_t(i)];
            std::copy_n(m_cornerNormals[f].begin() + from * 9, 9, corners.begin() + i * 9);
            std::copy_n(m_faceNormals[f].begin() + from * 3, 3, normals.begin() + i * 3);
        }
        m_cornerNormals[f].swap(corners);
        m_faceNormals[f].swap(normals);
    }

    for (int i = 0; i < total;) {
        int j = i;
        while (j < total && m_faces[size_t(j)].material == m_faces[size_t(i)].material) {
            ++j;
        }
        // Faces using materials 0, 0, 2 give the parts {0, 6, 0} and {6, 3, 2}: first vertex,
        // vertex count, material. Offsets are relative to the start of a frame.
        m_parts.push_back(Part{3 * i, 3 * (j - i), m_faces[size_t(i)].material});
        i = j;
    }
    // A failure here does not fail the build; drawParts tries again.
    buildVertexBuffer();
    return true;
}

bool KModel::buildVertexBuffer(float uScale, float vScale) {
    delete m_batch;
    m_batch = createKBatch();
    const int faces = int(m_faces.size());
    if (m_batch == nullptr || !m_batch->allocateBuffer(m_frameCount * faces * 3, 2)) {
        logMessage("Model: failed to allocate vertex buffer, nothing will be drawn, WARNING");
        delete m_batch;
        m_batch = nullptr;
        return false;
    }
    m_batch->lockVertices();
    for (int f = 0; f < m_frameCount; ++f) {
        const float* p = m_positions[size_t(f)].data();
        for (int k = 0; k < faces; ++k) {
            const KModelFace& face = m_faces[size_t(k)];
            for (int c = 0; c < 3; ++c) {
                const float* position = p + face.vertex[c] * 3;
                const float* normal = getCornerNormal(f, k, c);
                // With 10 faces, frame 2, face 3, corner 1 lands at 2 * 30 + 9 + 1 = 70; drawParts
                // relies on this layout.
                m_batch->setVertex(f * faces * 3 + 3 * k + c, position[0], position[1], position[2],
                                   normal[0], normal[1], normal[2], face.uv[c * 2] * uScale,
                                   face.uv[c * 2 + 1] * vScale);
            }
        }
    }
    m_batch->unlockVertices();
    return true;
}

int KModel::frameIndex(float frame) const {
    if (!(frame > 0)) {
        return 0; // negative values and NaN draw the first frame
    }
    // Clamped while still a float, so a huge value cannot overflow the conversion. The fraction is
    // dropped, with no blending between frames: of 10 frames, 3.7 draws frame 3 and 50 draws frame
    // 9.
    return int(std::min(frame, float(m_frameCount - 1)));
}

void KModel::draw(KWindow* window, float frame) {
    drawParts(window, frame, nullptr, 0, 2, 1);
}

void KModel::drawParts(KWindow* window, float frame, KGraphic* texture, int wrapMode, int cullMode,
                       float alpha) {
    if (window == nullptr || m_frameCount <= 0) {
        return;
    }
    // While allocation keeps failing, each call tries again and logs the warning again.
    if (m_batch == nullptr || m_batch->isBufferLost()) {
        if (!buildVertexBuffer()) {
            return;
        }
    }
    const int first = frameIndex(frame) * int(m_faces.size()) * 3;
    // Expects the caller to have begun 3D with depth writes on: opaque parts at the front draw in
    // that state, and begin3D is called here just when a part needs the other one.
    bool depthWrite = true;
    for (const Part& part : m_parts) {
        const KModelMaterial& material = m_materials[size_t(part.material)];
        if (material.transparent && depthWrite) {
            // Transparent faces leave the depth buffer alone, so they do not hide what is drawn
            // behind them later.
            window->begin3D(false, false, cullMode);
            depthWrite = false;
        } else if (!material.transparent && !depthWrite) {
            window->begin3D(false, true, cullMode);
            depthWrite = true;
        }
        window->setMaterial(material.color[0], material.color[1], material.color[2], alpha);
        KGraphic* partTexture = material.texture;
        if (texture != nullptr) {
            // The override texture replaces the one of each part, while the material's colour
            // still applies.
            texture->setTextureWrap(wrapMode);
            partTexture = texture;
        }
        m_batch->drawVertices(first + part.firstVertex, part.vertexCount, partTexture);
    }
    // Back to opaque white, so the last part's colour and alpha do not carry over into whatever is
    // drawn next.
    window->setMaterial(1, 1, 1, 1);
}
