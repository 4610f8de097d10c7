#include "framework/Sprite.h"

#include "core/CommonHelpers.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/ResourceManager.h"
#include "framework/TideImage.h"
#include "framework/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Tide {

namespace {

float Clamp01(float f) {
    return std::min(std::max(f, 0.0f), 1.0f);
}

void ImageNotFound(const std::wstring& text) {
    KMiscTools::messageBoxW(L"Error!!!", text.c_str());
}

// An atlas cell's polygon: numbers separated by commas, taken in pairs (x, y) in normalized units.
// An odd count tells the designer with the sprite's own box; the pairs read before it stay.
void ParseCellPolygon(const std::wstring& text, std::vector<FPoint>& out) {
    if (!ResourceManager::ReadPolygonPairs(text, out))
        KMiscTools::messageBox("Err", "Dizainer Poc!!! Prover Colisii");
}

} // namespace

Sprite::Sprite(ObjScene* scene) : BaseGameObj(scene), mResourceManager(AppServices::GetResourceManager()) {
    mTypeTag = L"Sprite";
    mViewportClip = false;
}

int Sprite::GridColumns() const {
    return mImage != nullptr && mImage->GetNumCols() > 0 ? mImage->GetNumCols() : 1;
}

int Sprite::GridRows() const {
    return mImage != nullptr && mImage->GetNumRows() > 0 ? mImage->GetNumRows() : 1;
}

void Sprite::SetImage(const std::string& id, int cel) {
    SetImage(std::wstring(id.begin(), id.end()), cel);
}

void Sprite::SetImage(const std::wstring& id, int cel) {
    mAnimating = false;
    if (id == mImageId) {
        SetCel(cel);
        return;
    }
    if (mResourceManager == nullptr) {
        logMessage("Tide::Sprite::SetImage : ERROR : No resource manager for image [%ls].", id.c_str());
        return;
    }

    // An atlas cell draws a rectangle of its atlas image.
    if (ResourceManager::AtlasCellRes* cell = mResourceManager->GetAtlasCellRes(id)) {
        mAtlasMode = true;
        TideImage* atlas = mResourceManager->GetImageLoadOnRender(cell->atlasImageId, nullptr).Get();
        if (atlas == nullptr) {
            ImageNotFound(L"!!!ATLAS!!! Image - [" + cell->atlasImageId + L"] - not found!!!");
        } else {
            mImage = atlas;
            const float w = float(atlas->GetWidth());
            const float h = float(atlas->GetHeight());
            mSrcX = (w - 1.0f) * cell->x;
            mSrcY = (h - 1.0f) * cell->y;
            mSrcWidth = w * cell->width;
            mSrcHeight = h * cell->height;
            mCelWidth = mSrcWidth;
            mCelHeight = mSrcHeight;
        }
        if (!cell->polygonText.empty()) ParseCellPolygon(cell->polygonText, mPolygon);
        if (!cell->mask.bytes.empty())
            SetCollisionMask(cell->mask.bytes.data(), cell->mask.width, cell->mask.height);
        mImageId = id;
        return;
    }

    // The image record's polygon becomes the object's own when it has none yet.
    std::vector<FPoint> polygon = mPolygon;
    TideImage* image = mResourceManager->GetImageLoadOnRender(id, &polygon).Get();
    if (image == nullptr) {
        ImageNotFound(L"Image - [" + id + L"] - not found!!!");
        return;
    }
    mPolygon = polygon;
    mAtlasMode = false;
    mImage = image;
    if (image->GetNumCols() < 1 || image->GetNumRows() < 1)
        logMessage("Tide::Sprite::SetImage : ERROR : Image [%ls] has %d x %d cels; drawn as one.", id.c_str(),
                   image->GetNumCols(), image->GetNumRows());
    mCelWidth = float(image->GetWidth()) / float(GridColumns());
    mCelHeight = float(image->GetHeight()) / float(GridRows());
    if (ResourceManager::ImageRes* res = mResourceManager->GetLastImageRes()) {
        if (!res->mask.bytes.empty())
            SetCollisionMask(res->mask.bytes.data(), res->mask.width, res->mask.height);
    }
    mImageId = id;
    SetCel(cel);
}

void Sprite::SetCel(int cel) {
    if (mImage == nullptr || mAtlasMode) return;
    const int columns = GridColumns();
    const int last = GridRows() * columns - 1;
    if (cel <= last)
        mCel = cel;
    else if (mCel > last)
        mCel = 0;
    mSrcX = float(mCel % columns) * mCelWidth;
    mSrcY = float(mCel / columns) * mCelHeight;
    mSrcWidth = mCelWidth;
    mSrcHeight = mCelHeight;
}

void Sprite::SetCrop(float left, float top, float right, float bottom) {
    if (left < 0.0f || left > 1.0f) left = 0.0f;
    if (top < 0.0f || top > 1.0f) top = 0.0f;
    if (right < left || right > 1.0f) right = 1.0f;
    if (bottom < top || bottom > 1.0f) bottom = 1.0f;
    mCropLeft = left;
    mCropTop = top;
    mCropRight = right;
    mCropBottom = bottom;
    mCrop = true;
}

namespace {
// Cuts at a whole pixel of the image so that a partly filled bar never shows half a pixel.
float SnapToPixels(float f, int size) {
    f = Clamp01(f);
    if (size <= 0) return f;
    return float(int(float(size) * f)) / float(size);
}
} // namespace

void Sprite::CropToLeft(float f) {
    f = SnapToPixels(f, mImage != nullptr ? mImage->GetWidth() : 0);
    SetCrop(0.0f, 0.0f, f, 1.0f);
}

void Sprite::CropToRight(float f) {
    f = SnapToPixels(f, mImage != nullptr ? mImage->GetWidth() : 0);
    SetCrop(1.0f - f, 0.0f, 1.0f, 1.0f);
}

void Sprite::CropToTop(float f) {
    f = SnapToPixels(f, mImage != nullptr ? mImage->GetHeight() : 0);
    SetCrop(0.0f, 0.0f, 1.0f, f);
}

void Sprite::CropToBottom(float f) {
    f = Clamp01(f);
    SetCrop(0.0f, 1.0f - f, 1.0f, 1.0f);
}

void Sprite::Draw(Graphics& g) {
    if (mImage == nullptr || !mVisible || mAlpha == 0) return;
    DrawImagePasses(g);
}

void Sprite::DrawImagePasses(Graphics& g) {
    g.SetColorizeImages(true);
    g.SetColor(Color{mRed, mGreen, mBlue, mAlpha});
    if (mAdditive) g.SetDrawMode(1);
    MatrixDraw(g);
    g.SetDrawMode(0);
    g.SetColorizeImages(false);
    if (mHighlight) {
        g.SetDrawMode(1);
        g.SetColorizeImages(true);
        g.SetColor(Color{255, 255, 255, int32_t(float(mAlpha) / 255.0f * float(mHighlightStrength))});
        MatrixDraw(g);
        g.SetDrawMode(0);
        g.SetColorizeImages(false);
    }
}

void Sprite::DrawInRect(Graphics& g, int x, int y, int width, int height) {
    mScreenX = float(x) + float(width) / 2.0f;
    mScreenY = float(y) + float(height) / 2.0f;
    mScreenWidth = float(width);
    mScreenHeight = float(height);
    mHalfScreenWidth = mScreenWidth * 0.5f;
    mHalfScreenHeight = mScreenHeight * 0.5f;
    MatrixDraw(g);
}

void Sprite::MatrixDraw(Graphics& g) {
    if (mImage == nullptr) return;
    // An empty source (an image of no pixels, a cell of no size) has nothing to stretch.
    if (!(mSrcWidth > 0.0f) || !(mSrcHeight > 0.0f)) return;
    const float sx = (mMirrorX ? -1.0f : 1.0f) * mScreenWidth / mSrcWidth;
    const float sy = (mMirrorY ? -1.0f : 1.0f) * mScreenHeight / mSrcHeight;
    if (!mCrop && mRotation == 0.0f && std::isfinite(sx) && std::isfinite(sy) && std::isfinite(mScreenX) &&
        std::isfinite(mScreenY) && std::isfinite(mHalfScreenWidth * mRotationCentreX) &&
        std::isfinite(mHalfScreenHeight * mRotationCentreY)) {
        // Unturned, every branch below comes to this scale and translation: the turn by zero and
        // the translations about the centre cancel exactly for finite values. Most sprites draw
        // this way, so it skips the transform and its steps.
        const float matrix[9] = {sx, 0.0f, mScreenX, 0.0f, sy, mScreenY, 0.0f, 0.0f, 1.0f};
        g.DrawImageMatrixF(mImage, matrix, FRect{mSrcX, mSrcY, mSrcWidth, mSrcHeight}, 0.0f, 0.0f);
        return;
    }
    // A fresh transform on the stack: it is made anew for every draw, and an object's own copy
    // would put two more cold lines of every sprite in the scene's walk.
    Transform t;
    FRect src{mSrcX, mSrcY, mSrcWidth, mSrcHeight};
    if (mCrop) {
        src = FRect{mSrcX + mCropLeft * mSrcWidth, mSrcY + mCropTop * mSrcHeight,
                    (mCropRight - mCropLeft) * mSrcWidth, (mCropBottom - mCropTop) * mSrcHeight};
        // The crop part stays where it lies within the whole sprite.
        const float a = (((mCropRight - mCropLeft) / 2.0f + mCropLeft) * 2.0f - 1.0f) * mHalfScreenWidth;
        const float b = (((mCropBottom - mCropTop) / 2.0f + mCropTop) * 2.0f - 1.0f) * mHalfScreenHeight;
        t.Reset();
        t.Scale(sx, sy);
        t.Translate(a, b);
        t.RotateDeg(-mRotation);
        t.Translate(-a, -b);
        t.Translate(mScreenX + a, mScreenY + b);
    } else if (mRotateAboutCentre) {
        // The negated angle turns a positive rotation clockwise on screen, as the hit tests do.
        t.Reset();
        t.RotateDeg(-mRotation);
        t.Scale(sx, sy);
        t.Translate(mScreenX, mScreenY);
    } else {
        const float cx = mHalfScreenWidth * mRotationCentreX;
        const float cy = mHalfScreenHeight * mRotationCentreY;
        t.Reset();
        t.Translate(-cx, -cy);
        t.RotateDeg(-mRotation);
        t.Translate(cx, cy);
        t.Scale(sx, sy);
        t.Translate(mScreenX, mScreenY);
    }
    t.UpdateMatrix();
    g.DrawImageMatrixF(mImage, t.matrix, src, 0.0f, 0.0f);
}

Sprite* AddSceneSprite(ObjScene* scene, const std::string& imageId, float x, float y, float width,
                       float height, int layer) {
    Sprite* sprite = new Sprite(scene);
    sprite->SetImage(imageId, 0);
    sprite->Place(layer, x, y, width, height);
    sprite->AddToRender(0);
    return sprite;
}

} // namespace Tide
