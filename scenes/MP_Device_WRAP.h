#pragma once

namespace Tide {
class TideAppBase;
}

// The particle library's drawing device over the application's renderer. The surface it starts
// with is 1280 x 768; creating it always succeeds and it is never lost.
// This is the least form until the particle effects of the scene framework are built: it records
// its set-up and draws nothing.
class MP_Device_WRAP {
public:
    explicit MP_Device_WRAP(Tide::TideAppBase* app);
    ~MP_Device_WRAP();

    bool Create();
    bool IsLost() const { return false; }

    bool IsCreated() const { return mCreated; }
    Tide::TideAppBase* GetApp() const { return mApp; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }

private:
    Tide::TideAppBase* mApp;
    int mWidth = 1280;
    int mHeight = 768;
    bool mCreated = false;
};
