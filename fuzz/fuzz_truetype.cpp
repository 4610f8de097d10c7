// Opens a TrueType face on outside bytes, served through the resource layer from memory as a font
// file would be, renders its glyph pages at two sizes and lays a few characters out. Whatever the
// font says, its pages stay within their bounds (FreeType's own memory is capped by the face).
#include <cstdlib>
#include <cstring>

#include "engine/KList.h"
#include "engine/KResourceArchive.h"
#include "engine/KResourceFile.h"
#include "engine/KTrueText.h"

namespace {

const uint8_t* g_data = nullptr;
size_t g_size = 0;

class MemoryFile : public KResourceFile {
public:
    int seek(int origin, long offset) override {
        long base = origin == 0 ? 0 : origin == 1 ? m_position : long(g_size);
        long target = base + offset;
        if (target < 0 || target > long(g_size)) return K_RES_IO_ERROR;
        m_position = target;
        return K_RES_OK;
    }
    int tell(long& position) override {
        position = m_position;
        return K_RES_OK;
    }
    int read(void* buffer, size_t size) override {
        if (size > g_size - size_t(m_position)) return K_RES_IO_ERROR;
        if (size) std::memcpy(buffer, g_data + m_position, size);
        m_position += long(size);
        return K_RES_OK;
    }

private:
    long m_position = 0;
};

// Answers every path with the fuzzer's bytes.
class MemoryArchive : public KResourceArchive {
public:
    MemoryArchive() { KList<KResourceArchive>::instance().add(this); }
    ~MemoryArchive() override { KList<KResourceArchive>::instance().remove(this); }
    int reserved1(const char*, void*, void*) override { return 0; }
    bool reserved2(const char*, void*, void*) override { return false; }
    bool getFileInfo(const char*, KResourceFileInfo& info) override {
        info = KResourceFileInfo{};
        info.size = uint32_t(g_size);
        return true;
    }
    KResourceFile* openFile(const char*) override { return new MemoryFile; }
    bool loadFile(const char*, unsigned char*&, size_t&) override { return false; }
    bool loadFileW(const wchar_t*, unsigned char*&, size_t&) override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryArchive archive;
    g_data = data;
    g_size = size;
    KTrueText face("fuzz.ttf");
    for (int pixels : {9, 24}) {
        face.setHeightPix(pixels);
        if (face.getPageCount() > KTrueText::kMaxPages || face.getPageSize() > KTrueText::kMaxPageSize)
            std::abort();
        face.getStringWidth("Hg\xe9?", 0, 1, K_TEXT_SINGLEBYTE);
        face.getTextBlockHeight("ab cd\nef", 0, 12, 0, K_TEXT_JUSTIFIED);
        int left = 0, right = 0;
        face.getCharXPosition("Wx", 0, 100, 0, 0, 1, &left, &right);
    }
    return 0;
}
