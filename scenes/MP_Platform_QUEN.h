#pragma once
#include "platform/particles/MP_Platform.h"

#include <string>

// The game's platform adapter for the particle library: the engine clock, the effect files in
// "res/particles/" and their textures in its "textures/" sub-folder, no temporary folder, the
// library's own UTF-16/UTF-8 conversions and file removal through the run-time library.
class MP_Platform_QUEN : public MP_Platform {
public:
    MP_Platform_QUEN();
    ~MP_Platform_QUEN() override;

    // Milliseconds of the engine clock.
    unsigned long GetTick() override;
    const std::string& GetPathToPTC() override;
    const std::string& GetPathToTexture() override;
    const char* GetPathToTemp() override { return nullptr; }
    std::string Utf16ToUtf8(const std::u16string& text) override;
    std::u16string Utf8ToUtf16(const std::string& text) override;
    bool RemoveFile(const char* path) override;

private:
    std::string m_dataFolder;
    std::string m_textureFolder;
};
