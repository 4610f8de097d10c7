#pragma once
#include <string>

// What the particle wrapper classes ask of the program's platform: a millisecond clock, the
// folder of the effect files and of their textures, an optional temporary folder, text
// conversions and file removal. The program derives its own adapter from it.
class MP_Platform {
public:
    MP_Platform() = default;
    virtual ~MP_Platform() = default;
    MP_Platform(const MP_Platform&) = delete;
    MP_Platform& operator=(const MP_Platform&) = delete;

    virtual unsigned long GetTick() = 0;
    // Narrow (UTF-8) folder of the ".ptc" files, ending in '/'.
    virtual const std::string& GetPathToPTC() = 0;
    // Folder of the texture files, ending in '/'.
    virtual const std::string& GetPathToTexture() = 0;
    // Folder for temporary files; null for none.
    virtual const char* GetPathToTemp() = 0;
    virtual std::string Utf16ToUtf8(const std::u16string& text) = 0;
    virtual std::u16string Utf8ToUtf16(const std::string& text) = 0;
    // True when the file was removed.
    virtual bool RemoveFile(const char* path) = 0;
};
