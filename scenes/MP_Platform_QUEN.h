#pragma once
#include <string>

// What the particle library asks of the platform: the clock, the folder of the effect files and
// the folder of their textures.
class MP_Platform_QUEN {
public:
    MP_Platform_QUEN();
    ~MP_Platform_QUEN();

    // Milliseconds of the engine clock.
    unsigned GetTick() const;
    const std::wstring& GetDataFolder() const { return mDataFolder; }
    std::wstring GetTextureFolder() const { return mDataFolder + L"textures/"; }

private:
    std::wstring mDataFolder = L"res/particles/";
};
