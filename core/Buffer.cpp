#include "core/Buffer.h"

#include "core/CommonHelpers.h"
#include "engine/KResource.h"
#include "platform/FileSystem.h"
#include "platform/GamePath.h"
#include "platform/TextCodec.h"

#include <cstdio>
#include <memory>

namespace Tide {

Buffer::Buffer() = default;
Buffer::~Buffer() = default;

void Buffer::Clear() {
    m_data.clear();
    m_sizeBits = 0;
    m_readBits = 0;
    m_writeBits = 0;
}

void Buffer::SetData(const unsigned char* bytes, uint32_t count) {
    m_data.assign(bytes, bytes + count);
    m_sizeBits = count * 8;
}

void Buffer::WriteByte(uint8_t b) {
    const uint32_t shift = m_writeBits & 7;
    const uint32_t index = m_writeBits / 8;
    if (m_data.size() < index + (shift ? 2 : 1)) m_data.resize(index + (shift ? 2 : 1), 0);
    if (shift == 0) {
        m_data[index] = b;
    } else {
        // The low bits complete the partly written byte, the high bits start the next one.
        m_data[index] = uint8_t((m_data[index] & ((1u << shift) - 1)) | (b << shift));
        m_data[index + 1] = uint8_t(b >> (8 - shift));
    }
    m_writeBits += 8;
    if (m_sizeBits < m_writeBits) m_sizeBits = m_writeBits;
}

uint8_t Buffer::ReadByte() {
    const uint32_t shift = m_readBits & 7;
    const uint32_t index = m_readBits / 8;
    const uint32_t byteCount = GetByteCount();
    if ((m_readBits + 7) / 8 >= byteCount) return 0;
    uint8_t b = m_data[index];
    if (shift != 0) {
        const uint8_t next = index + 1 < m_data.size() ? m_data[index + 1] : 0;
        b = uint8_t((b >> shift) | (next << (8 - shift)));
    }
    m_readBits += 8;
    return b;
}

bool Buffer::WriteUtf8String(const std::wstring& text) {
    if (text.size() > 0xFFFF) return false;
    m_writeBits = (m_writeBits + 7) & ~7u;
    const uint32_t count = uint32_t(text.size());
    WriteByte(uint8_t(count & 0xFF));
    WriteByte(uint8_t((count >> 8) & 0xFF));
    for (wchar_t ch : text) {
        const uint32_t c = uint32_t(ch);
        if (c < 0x80) {
            WriteByte(uint8_t(c));
        } else if (c < 0x800) {
            WriteByte(uint8_t(0xC0 | (c >> 6)));
            WriteByte(uint8_t(0x80 | (c & 0x3F)));
        } else if (c < 0x10000 || c > 0x10FFFF) {
            // Units past the last character keep their low 16 bits, as a 16-bit unit would.
            const uint32_t u = c & 0xFFFF;
            WriteByte(uint8_t(0xE0 | (u >> 12)));
            WriteByte(uint8_t(0x80 | ((u >> 6) & 0x3F)));
            WriteByte(uint8_t(0x80 | (u & 0x3F)));
        } else {
            // One four-byte sequence for a character beyond U+FFFF, counted as one character, so
            // that ReadUtf8String gives it back whole (it refuses surrogate halves).
            WriteByte(uint8_t(0xF0 | (c >> 18)));
            WriteByte(uint8_t(0x80 | ((c >> 12) & 0x3F)));
            WriteByte(uint8_t(0x80 | ((c >> 6) & 0x3F)));
            WriteByte(uint8_t(0x80 | (c & 0x3F)));
        }
    }
    return true;
}

std::wstring Buffer::ReadUtf8String() {
    m_readBits = (m_readBits + 7) & ~7u;
    const uint32_t low = ReadByte();
    const uint32_t high = ReadByte();
    const uint32_t count = low | (high << 8);
    std::wstring text;
    const uint32_t byteCount = GetByteCount();
    uint32_t pos = m_readBits / 8;
    for (uint32_t i = 0; i < count && pos < byteCount; ++i) {
        const unsigned char* cursor = m_data.data() + pos;
        wchar_t ch = 0;
        const int used = DecodeUtf8Char(cursor, byteCount - pos, ch);
        if (used == 0) break;
        text.push_back(ch);
        pos += uint32_t(used);
    }
    m_readBits = pos * 8;
    return text;
}

bool Buffer::LoadFromFile(const std::wstring& path) {
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (!KResource::loadResourceW(path.c_str(), bytes, size)) return false;
    std::unique_ptr<unsigned char[]> owned(bytes);
    // The bit counters are 32-bit; a file of 512 MB or more cannot be held.
    if (size > 0xFFFFFFFFu / 8) return false;
    Clear();
    SetData(owned.get(), uint32_t(size));
    return true;
}

bool Buffer::SaveToFile(const std::wstring& path) const {
    const std::wstring folder = GetFileDirW(path, false);
    if (!folder.empty()) MakeDirectories(folder);
    FILE* file = platform::FileSystem::open(platform::GamePath::toFileSystem(path), "wb");
    if (file == nullptr) return false;
    const size_t count = GetByteCount();
    // A short write or a failed close (full disk) is a failure, not a saved file.
    bool ok = count == 0 || std::fwrite(m_data.data(), 1, count, file) == count;
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

int DecodeUtf8Char(const unsigned char*& cursor, size_t remaining, wchar_t& out) {
    // Our own files hold well-formed UTF-8; anything else ends the string.
    const platform::Utf8Char c =
        platform::TextCodec::decodeUtf8(cursor, remaining, platform::Utf8Policy::Stop);
    if (c.kind != platform::Utf8Char::Kind::Character) return 0;
    out = wchar_t(c.codePoint);
    cursor += c.length;
    return int(c.length);
}

} // namespace Tide
