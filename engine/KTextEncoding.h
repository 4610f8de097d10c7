#pragma once
#include <cstdint>

// Encodings of the strings the text faces take. A string ends with a zero unit of its encoding;
// indexes into a string count units (bytes, 16-bit or 32-bit words), never characters.
enum KTextEncoding {
    K_TEXT_DEFAULT = -1, // in a call: the face class's default encoding
    K_TEXT_SINGLEBYTE = 0,
    K_TEXT_UTF8 = 1,
    K_TEXT_UTF16 = 2, // machine order
    K_TEXT_UTF16LE = 3,
    K_TEXT_UTF16BE = 4,
    K_TEXT_UTF32 = 5,
};

// Looks at a file's first bytes for a byte-order mark: 3 for FF FE and 4 for FE FF (3 bytes at
// least), 1 for EF BB BF (4 bytes at least), else 0. False only for no bytes. The mark stays in
// the text; decoding drops U+FEFF where it matters.
bool detectTextEncoding(const unsigned char* bytes, long length, int& encoding);

// Decodes the character at `index` (forward) or the one ending just before it (backward) and
// moves `index` over it. 0 is the end of the string: decoding never steps past a zero unit, so a
// sequence cut short by the end answers 0 instead of reading beyond it, and stepping backwards
// never goes before index 0.
int32_t decodeNextChar(int encoding, const void* text, long& index, bool forward = true);

// Writes `codePoint` at `index` of `buffer` (room for 4 bytes, 2 UTF-16 or 1 UTF-32 units) and
// advances `index` by the units written. Code points the encoding cannot hold become "?".
void encodeChar(void* buffer, long& index, int32_t codePoint, int encoding);

// Characters before the terminating zero.
long countChars(int encoding, const void* text);

// Length in units of a zero-terminated string.
long countUnits(int encoding, const void* text);
