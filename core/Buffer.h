#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tide {

// A growable byte buffer with separate read and write positions. The XML reader loads files
// through it, and the XML writer and the binary property files build their output in it.
// Positions count bits so that a stream may be packed below byte granularity, but every user of
// the program reads and writes whole bytes; string operations first round the position up to the
// next byte.
class Buffer {
public:
    Buffer();
    virtual ~Buffer();

    // Empties the data and puts both positions back at the start.
    void Clear();
    // Replaces the data by a copy of `count` bytes; positions are left as they are.
    void SetData(const unsigned char* bytes, uint32_t count);

    // Writes 8 bits at the write position and advances it by 8.
    void WriteByte(uint8_t b);
    // The 8 bits at the read position, or 0 (position unchanged) when no whole byte is left.
    uint8_t ReadByte();

    // A 16-bit character count (low byte first) followed by the characters in UTF-8. A text of
    // more than 65,535 characters does not fit the count: nothing is written and the answer is
    // false, since a cut count would make every later read of the stream go astray.
    bool WriteUtf8String(const std::wstring& text);
    // Reads what WriteUtf8String wrote; stops early at the end of the data or at the first
    // malformed sequence.
    std::wstring ReadUtf8String();

    // Whole-file load through the engine's resource layer; false when the file cannot be read.
    bool LoadFromFile(const std::wstring& path);
    // Creates the missing folders of the path, then writes the data (truncating); false when the
    // file cannot be opened or written.
    bool SaveToFile(const std::wstring& path) const;

    // The bytes held: the data size rounded up to whole bytes.
    const unsigned char* GetData() const { return m_data.data(); }
    uint32_t GetByteCount() const { return (m_sizeBits + 7) / 8; }
    uint32_t GetDataSizeBits() const { return m_sizeBits; }
    uint32_t GetReadPosBits() const { return m_readBits; }
    uint32_t GetWritePosBits() const { return m_writeBits; }
    void SetReadPosBits(uint32_t bits) { m_readBits = bits; }
    void SetWritePosBits(uint32_t bits) { m_writeBits = bits; }

private:
    std::vector<unsigned char> m_data;
    uint32_t m_sizeBits = 0;
    uint32_t m_readBits = 0;
    uint32_t m_writeBits = 0;
};

// Decodes one UTF-8 sequence at `cursor` with `remaining` bytes available. On success writes the
// character to `out`, advances the cursor and returns the bytes consumed; on a malformed, overlong
// or cut sequence, or a value that is no character, returns 0 and leaves the cursor.
int DecodeUtf8Char(const unsigned char*& cursor, size_t remaining, wchar_t& out);

} // namespace Tide
