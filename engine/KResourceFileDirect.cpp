#include "engine/KResourceFileDirect.h"

#include "engine/KList.h"

#include <mutex>

namespace {
// Files are opened and closed on the loading and movie threads too, so the class list is guarded.
std::mutex g_listLock;
} // namespace

KResourceFileDirect::KResourceFileDirect(FILE* stream) : m_stream(stream) {
    std::lock_guard<std::mutex> guard(g_listLock);
    KList<KResourceFileDirect>::instance().add(this);
}

KResourceFileDirect::~KResourceFileDirect() {
    if (m_stream) std::fclose(m_stream);
    std::lock_guard<std::mutex> guard(g_listLock);
    KList<KResourceFileDirect>::instance().remove(this);
}

int KResourceFileDirect::seek(int origin, long offset) {
    if (!m_stream) return K_RES_IO_ERROR;
    // The three origins are the C library's SEEK_SET, SEEK_CUR and SEEK_END; anything else fails.
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) return K_RES_IO_ERROR;
    return std::fseek(m_stream, offset, origin) == 0 ? K_RES_OK : K_RES_IO_ERROR;
}

int KResourceFileDirect::tell(long& position) {
    if (!m_stream) return K_RES_IO_ERROR;
    const long at = std::ftell(m_stream);
    if (at == -1) return K_RES_IO_ERROR;
    position = at;
    return K_RES_OK;
}

int KResourceFileDirect::read(void* buffer, size_t size) {
    if (!m_stream) return size == 0 ? K_RES_OK : K_RES_IO_ERROR;
    if (size == 0) return K_RES_OK;
    if (!buffer) return K_RES_IO_ERROR;
    return std::fread(buffer, 1, size, m_stream) == size ? K_RES_OK : K_RES_IO_ERROR;
}
