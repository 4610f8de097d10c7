#pragma once

class MP_Platform_QUEN;

// The particle library's manager, one per process. The game application initialises it once, in
// its constructor, with its platform adapter, the starting atlas scale and the scale step; the
// manager then works with clever atlas building and atlases of 2048 x 2048.
// This is the least form until the particle effects of the scene framework are built: it records
// its settings and manages no emitter.
class MP_Manager {
public:
    static MP_Manager& GetInstance();

    void Initialization(MP_Platform_QUEN* platform, float startingAtlasScale, float scaleStep);

    bool IsInitialized() const { return mInitialized; }
    MP_Platform_QUEN* GetPlatform() const { return mPlatform; }
    float GetStartingAtlasScale() const { return mStartingAtlasScale; }
    float GetScaleStep() const { return mScaleStep; }
    bool IsCleverAtlasMode() const { return mCleverAtlasMode; }
    int GetAtlasWidth() const { return mAtlasWidth; }
    int GetAtlasHeight() const { return mAtlasHeight; }
    // Forgets the settings (the application's destructor, so a later application starts clean).
    void Destroy();

private:
    MP_Manager() = default;

    bool mInitialized = false;
    MP_Platform_QUEN* mPlatform = nullptr;
    float mStartingAtlasScale = 1.0f;
    float mScaleStep = 0.0f;
    bool mCleverAtlasMode = false;
    int mAtlasWidth = 0;
    int mAtlasHeight = 0;
};
