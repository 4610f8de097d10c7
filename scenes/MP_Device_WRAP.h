#pragma once
#include "platform/particles/MP_Device.h"

namespace Tide {
class Graphics;
class TideAppBase;
} // namespace Tide

// The particle library's drawing device over the application's renderer. The surface it starts
// with is 1280 x 768; creating it always succeeds and it is never lost. It holds the drawing
// context of the particle draw under way, and its atlases are MP_Atlas_WRAP pictures.
class MP_Device_WRAP : public MP_Device {
public:
    explicit MP_Device_WRAP(Tide::TideAppBase* app);
    ~MP_Device_WRAP() override;

    bool Create() override;
    bool IsLost() override { return false; }
    MP_Atlas* NewAtlas(int width, int height, const char* file) override;

    bool IsCreated() const { return m_created; }
    Tide::TideAppBase* GetApp() const { return m_app; }
    // The drawing context the last particle draw handed over (it stays after the draw).
    void SetGraphics(Tide::Graphics* graphics) { m_graphics = graphics; }
    Tide::Graphics* GetGraphics() const { return m_graphics; }

    // The current device when it is this adapter, else null.
    static MP_Device_WRAP* GetCurrentWrap();

private:
    Tide::TideAppBase* m_app;
    Tide::Graphics* m_graphics = nullptr;
    bool m_created = false;
};
