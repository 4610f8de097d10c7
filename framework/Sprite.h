#pragma once
#include "core/FRect.h"
#include "framework/BaseGameObj.h"

#include <cstdint>
#include <string>

namespace Tide {

class ResourceManager;
class TideImage;

// The game object that shows an image: the whole image, one cel of a cel-grid image or a cell of
// an atlas, optionally cropped, coloured, additive and highlighted, drawn through the object's
// transform so that it turns, mirrors and stretches with the object. Images come by resource id
// from the application's resource manager, which owns them.
class Sprite : public BaseGameObj {
public:
    explicit Sprite(ObjScene* scene);

    void Draw(Graphics& g) override;
    // Draws the sprite stretched into a screen rectangle (e.g. an inventory slot).
    virtual void DrawInRect(Graphics& g, int x, int y, int width, int height);

    void SetImage(const std::wstring& id, int cel = 0);
    void SetImage(const std::string& id, int cel = 0);
    void SetCel(int cel);
    int GetCel() const { return mCel; }
    // A left or top outside 0 .. 1 becomes 0, a right or bottom before its other edge or past 1
    // becomes 1.
    void SetCrop(float left, float top, float right, float bottom);
    void CropToLeft(float f);
    void CropToRight(float f);
    void CropToTop(float f);
    void CropToBottom(float f);
    std::wstring GetImageId() const { return mImageId; }
    TideImage* GetImage() const { return mImage; }
    FRect GetSourceRect() const { return FRect{mSrcX, mSrcY, mSrcWidth, mSrcHeight}; }
    FRect GetCrop() const { return FRect{mCropLeft, mCropTop, mCropRight, mCropBottom}; }
    bool IsCropped() const { return mCrop; }
    bool IsAtlasCell() const { return mAtlasMode; }
    float GetCelWidth() const { return mCelWidth; }
    float GetCelHeight() const { return mCelHeight; }
    void SetResourceManager(ResourceManager* manager) { mResourceManager = manager; }

protected:
    // Rebuilds the transform from the object's screen placement and draws the source rectangle.
    void MatrixDraw(Graphics& g);
    // One full pass: the coloured draw, then the highlight over it.
    void DrawImagePasses(Graphics& g);
    // The image's cells across and down, never below 1 (a record with no cells logs once here).
    int GridColumns() const;
    int GridRows() const;

    // What a draw reads first, together right after the object's own fields.
    TideImage* mImage = nullptr;
    float mSrcX = 0.0f, mSrcY = 0.0f, mSrcWidth = 0.0f, mSrcHeight = 0.0f;
    bool mCrop = false;
    bool mAtlasMode = false;
    bool mAnimating = false;
    float mCropLeft = 0.0f, mCropTop = 0.0f, mCropRight = 1.0f, mCropBottom = 1.0f;
    float mCelWidth = 0.0f, mCelHeight = 0.0f;
    int32_t mCel = 0;
    std::wstring mImageId;
    ResourceManager* mResourceManager = nullptr;
};

// Creates a plain sprite showing `imageId` centred at (x, y) with the given size in a world layer,
// queues it for drawing in the scene's world group and returns it; the scene owns it.
Sprite* AddSceneSprite(ObjScene* scene, const std::string& imageId, float x, float y, float width,
                       float height, int layer);

} // namespace Tide
