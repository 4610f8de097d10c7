#pragma once

class MP_Atlas;

// The drawing device of the particle wrapper classes: it makes the atlases and brackets each
// drawing pass. The device made last is the current one (the manager makes its atlases through
// it). A lost device gets its atlases made again at the next begin step.
class MP_Device {
public:
    MP_Device(int width = 1280, int height = 768);
    virtual ~MP_Device();
    MP_Device(const MP_Device&) = delete;
    MP_Device& operator=(const MP_Device&) = delete;

    virtual bool Create();
    virtual void Destroy();
    virtual bool IsLost();
    // A new atlas of this device; the base makes a plain one that draws nothing.
    virtual MP_Atlas* NewAtlas(int width, int height, const char* file);

    // Begin and end of one drawing pass.
    void BeginScene();
    void EndScene();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // The device made last and not yet deleted; null when none.
    static MP_Device* GetCurrent();

protected:
    int m_width;
    int m_height;
};
