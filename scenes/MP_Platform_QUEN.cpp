/*
 * Answers the particle library's requests for time, folders, text conversion and file removal. The
 * texture folder is built from the effect folder, and both strings are members because they are
 * returned by reference.
 */
#include "scenes/MP_Platform_QUEN.h"

#include "engine/KMiscTools.h"
#include "platform/particles/Magic.h"

#include <cstdio>

MP_Platform_QUEN::MP_Platform_QUEN() = default;

MP_Platform_QUEN::~MP_Platform_QUEN() = default;

unsigned long MP_Platform_QUEN::GetTick() {
    return static_cast<unsigned long>(KMiscTools::getMilliseconds());
}

const std::string& MP_Platform_QUEN::GetPathToPTC() {
    // Built on the first request and kept.
    if (m_dataFolder.empty()) m_dataFolder = "res/particles/";
    return m_dataFolder;
}

const std::string& MP_Platform_QUEN::GetPathToTexture() {
    if (m_textureFolder.empty()) m_textureFolder = GetPathToPTC() + "textures/";
    return m_textureFolder;
}

std::string MP_Platform_QUEN::Utf16ToUtf8(const std::u16string& text) {
    return Magic_UTF16to8(reinterpret_cast<const unsigned short*>(text.c_str()));
}

std::u16string MP_Platform_QUEN::Utf8ToUtf16(const std::string& text) {
    // The result is read up to its zero unit and copied unit by unit, so surrogate pairs pass
    // through unchanged.
    const unsigned short* units = Magic_UTF8to16(reinterpret_cast<const unsigned char*>(text.c_str()));
    std::u16string out;
    for (; *units != 0; ++units)
        out += char16_t(*units);
    return out;
}

bool MP_Platform_QUEN::RemoveFile(const char* path) {
    // A null path counts as a failure and does not reach std::remove.
    return path != nullptr && std::remove(path) == 0;
}
