/*
 * Backs a particle atlas with an engine image and draws particle quads from it through the shared
 * particle batch. Frames are filled in by LoadTexture, which scales a picture file into a
 * rectangle of the atlas. Drawing runs as BeginDraw, any number of Draw calls, then EndDraw;
 * outside that pair Draw does nothing. The image comes either from DreamImageManager or from this
 * class, and m_imageName records which, so that Destroy can give it back the right way.
 */
#include "scenes/MP_Atlas_WRAP.h"

#include "core/CommonHelpers.h"
#include "engine/KBatch.h"
#include "engine/KGraphic.h"
#include "engine/KMiscTools.h"
#include "framework/Graphics.h"
#include "framework/ObjScene.h"
#include "framework/TideImage.h"
#include "platform/particles/MP_Manager.h"
#include "platform/particles/MP_Platform.h"
#include "scenes/CreateParticleBatch.h"
#include "scenes/DreamImageManager.h"
#include "scenes/MP_Device_WRAP.h"
#include "scenes/MagicParticleEffect.h"

#include <algorithm>

using Tide::DreamImageManager;

MP_Atlas_WRAP::MP_Atlas_WRAP(int width, int height, const char* file) : MP_Atlas(width, height, file) {
    if (file != nullptr && *file != '\0') {
        MP_Device_WRAP* device = MP_Device_WRAP::GetCurrentWrap();
        m_imageName = file;
        m_image = DreamImageManager::GetImage(device != nullptr ? device->GetApp() : nullptr, m_imageName);
    } else {
        // m_imageName stays empty here, which marks the image as owned by this object. Sizes below
        // 1 are raised to 1.
        m_image = new Tide::TideImage();
        m_image->Create(std::max(width, 1), std::max(height, 1));
        m_image->Clear();
    }
    if (m_image != nullptr) {
        // The pixels stay: frames are copied in later, each time uploading the whole picture.
        m_image->SetPurgeBits(false);
        // Taken from the image itself, not from the arguments, since Draw turns texture fractions
        // into pixels with these.
        m_textureWidth = float(m_image->GetWidth());
        m_textureHeight = float(m_image->GetHeight());
    }
}

MP_Atlas_WRAP::~MP_Atlas_WRAP() {
    Destroy();
}

void MP_Atlas_WRAP::Destroy() {
    if (m_image == nullptr) return;
    // An image without a name is deleted directly; a named one only when the manager's release
    // returns false. Clearing the pointer afterwards lets the destructor follow an explicit
    // Destroy without freeing twice.
    if (m_imageName.empty() || !DreamImageManager::ReleaseImage(m_imageName)) delete m_image;
    m_image = nullptr;
}

void MP_Atlas_WRAP::LoadTexture(const MAGIC_CHANGE_ATLAS* change) {
    if (change == nullptr || change->file == nullptr || m_image == nullptr) return;
    MP_Platform* platform = MP_Manager::GetInstance().GetPlatform();
    const std::string folder = platform != nullptr ? platform->GetPathToTexture() : "res/particles/textures/";
    const std::string path = Tide::StrFormat("%s%s", folder.c_str(), change->file);
    MP_Device_WRAP* device = MP_Device_WRAP::GetCurrentWrap();
    Tide::TideImage* picture =
        DreamImageManager::GetImage(device != nullptr ? device->GetApp() : nullptr, path);
    if (picture == nullptr) {
        KMiscTools::messageBox(
            "ERROR", Tide::StrFormat("PARTICLE TEXTURE WAS NOT LOADED := %s", path.c_str()).c_str());
        return;
    }
    const uint32_t* source = picture->GetBits();
    uint32_t* atlas = m_image->GetBits();
    const int sw = picture->GetWidth(), sh = picture->GetHeight();
    const int aw = m_image->GetWidth(), ah = m_image->GetHeight();
    if (source != nullptr && atlas != nullptr && sw > 0 && sh > 0) {
        // Nearest-pixel scaling of the whole picture into the frame rectangle.
        for (int row = 0; row < change->frameHeight; ++row) {
            const int y = change->y + row;
            // Rows and columns outside the atlas are skipped, so a frame that overlaps the edge is
            // cut off and never writes past the pixel buffer.
            if (y < 0 || y >= ah) continue;
            // With a picture 64 high and a frame 32 high, row 5 reads source row 5 * 64 / 32 = 10.
            // The 64-bit product cannot overflow, and since row stays below frameHeight the result
            // stays below sh.
            const int sy = int(int64_t(row) * sh / change->frameHeight);
            for (int column = 0; column < change->frameWidth; ++column) {
                const int x = change->x + column;
                if (x < 0 || x >= aw) continue;
                const int sx = int(int64_t(column) * sw / change->frameWidth);
                atlas[size_t(y) * size_t(aw) + size_t(x)] = source[size_t(sy) * size_t(sw) + size_t(sx)];
            }
        }
        // Called once after the whole copy, because it causes an upload of the full picture.
        m_image->BitsChanged();
    }
    // The pixels are now in the atlas, so the reference taken by GetImage above is given back,
    // even when nothing could be copied.
    DreamImageManager::ReleaseImage(path);
}

void MP_Atlas_WRAP::SetScissor(const MAGIC_CHANGE_ATLAS* rect) {
    MP_Device_WRAP* device = MP_Device_WRAP::GetCurrentWrap();
    Tide::Graphics* g = device != nullptr ? device->GetGraphics() : nullptr;
    if (rect == nullptr || g == nullptr) return;
    // Drawing keeps to the rectangle; nothing is painted over what is already there.
    g->SetClipRect(rect->x, rect->y, rect->frameWidth, rect->frameHeight);
}

void MP_Atlas_WRAP::BeginDraw() {
    KBatch* batch = Tide::GetParticleBatch();
    KGraphic* picture = m_image != nullptr ? m_image->GetPicture() : nullptr;
    // Remembers whether a batch was really begun, so that EndDraw closes only a batch opened here.
    m_drawing = batch != nullptr && picture != nullptr;
    // Effects may have moved since the last pass, so the cached transform holds for one BeginDraw
    // and EndDraw pair only.
    m_transformFor = nullptr;
    if (m_drawing) batch->beginBatch(picture);
}

void MP_Atlas_WRAP::EndDraw() {
    if (!m_drawing) return;
    m_drawing = false;
    KBatch* batch = Tide::GetParticleBatch();
    if (batch != nullptr) batch->endBatch();
}

void MP_Atlas_WRAP::SetBlending(bool additive) {
    KGraphic* picture = m_image != nullptr ? m_image->GetPicture() : nullptr;
    if (picture != nullptr) picture->setAlphaMode(additive ? 0 : 1);
}

// `context` must point to a MagicParticleEffect, as the cast is unchecked. The image must stay in
// place from BeginDraw to EndDraw, since m_drawing stands in for a null test on it.
void MP_Atlas_WRAP::Draw(const MAGIC_PARTICLE_VERTEXES* vertexes, void* context) {
    if (!m_drawing || vertexes == nullptr || context == nullptr) return;
    KBatch* batch = Tide::GetParticleBatch();
    KGraphic* picture = m_image->GetPicture();
    auto* effect = static_cast<Tide::MagicParticleEffect*>(context);
    // Rebuilt only when the effect changes, so consecutive quads of one effect share the matrix.
    if (m_transformFor != context) {
        // Screen = effect's screen position + (corner - effect position) x zoom of its group.
        const Tide::FPoint screen = effect->GetScreenPosition();
        const Tide::ObjScene* scene = effect->GetScene();
        const float zoom =
            scene == nullptr ? 1.0f : (effect->IsGui() ? scene->guiView.scaleX : scene->worldView.scaleX);
        // The order matters: with the effect at (100, 50), zoom 2 and screen position (300, 200),
        // corner (110, 60) becomes (10, 10), then (20, 20), then (320, 220).
        m_transform.Reset();
        m_transform.Translate(-effect->GetX(), -effect->GetY());
        m_transform.Scale(zoom, zoom);
        m_transform.Translate(screen.x, screen.y);
        m_transform.UpdateMatrix();
        m_transformFor = context;
    }
    // The colour is packed with alpha in the top byte, then red, green and blue: 0x80FF0000 gives
    // red 1.0 and alpha 128 / 255, about 0.5.
    const uint32_t c = vertexes->color;
    picture->setBlitColor(float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
                          float(c & 0xFF) / 255.0f, float(c >> 24) / 255.0f);
    float d[4][3];
    for (int i = 0; i < 4; ++i) {
        // The third component of 1 makes the matrix's translation apply to the corner.
        const float corner[3] = {vertexes->vertex[i].x, vertexes->vertex[i].y, 1.0f};
        Tide::TransformVector3(d[i], m_transform.matrix, corner);
    }
    // The batch takes source corners in pixels: u = 0.25 on a texture 512 wide is pixel 128.
    // Source and target corners are passed in the same order, which keeps the picture from
    // twisting.
    const MAGIC_VERTEX* v = vertexes->vertex;
    batch->blitArbitraryQuad(v[0].u * m_textureWidth, v[0].v * m_textureHeight, v[1].u * m_textureWidth,
                             v[1].v * m_textureHeight, v[2].u * m_textureWidth, v[2].v * m_textureHeight,
                             v[3].u * m_textureWidth, v[3].v * m_textureHeight, d[0][0], d[0][1], d[1][0],
                             d[1][1], d[2][0], d[2][1], d[3][0], d[3][1]);
}
