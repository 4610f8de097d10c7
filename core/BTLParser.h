#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Tide {

// Attribute types of node files, with the payload each one carries.
enum BTLAttributeType : int32_t {
    kBTLFlag = 0,      // no payload: its presence sets a flag
    kBTLInt = 1,       // signed 32-bit integer
    kBTLFloat = 2,     // single-precision float
    kBTLString = 3,    // narrow bytes up to and including a zero byte
    kBTLFloatPair = 4, // two floats (x, y or width, height)
    kBTLByteQuad = 5,  // four unsigned bytes, each widened to an integer (red, green, blue, alpha)
};

// What one attribute code of a kind of node file holds. Types above 5 carry nothing.
struct BTLAlphabetEntry {
    int32_t type = kBTLFlag;
};

// The receiver of a node's values during sequential reading: the record of a scene node, an
// animation key... Each setter is keyed by the attribute code that the reader's alphabet names,
// so the record decides which of its fields a code fills; codes it does not know are ignored.
class BTLRecord {
public:
    virtual ~BTLRecord() = default;
    virtual void SetFlag(uint8_t code) { (void)code; }
    virtual void SetInt(uint8_t code, int32_t value) { (void)code, (void)value; }
    virtual void SetFloat(uint8_t code, float value) { (void)code, (void)value; }
    virtual void SetString(uint8_t code, const std::string& value) { (void)code, (void)value; }
    virtual void SetFloatPair(uint8_t code, float first, float second) {
        (void)code, (void)first, (void)second;
    }
    virtual void SetByteQuad(uint8_t code, int32_t b0, int32_t b1, int32_t b2, int32_t b3) {
        (void)code, (void)b0, (void)b1, (void)b2, (void)b3;
    }
};

// Reader of the binary node files (".btl") that describe scenes, close-ups, scene animations and
// atlases. A file is a 32-bit header and then a flat list of nodes; a node is a list of attributes
// (code byte, type byte, payload) closed by the byte 0xFF. The file carries no names: the meaning
// of a code belongs to the reader of each kind of file.
//
// Two ways of reading: sequentially through an alphabet (ReadNextNode), or by random access after
// an indexing pass (ParseFile, GetNodesCount, GetAtributeS, GetAtributeSV2). Errors show a message
// box or, for damaged data, a log line; the parser never reads past its data and stays usable.
class BTLParser {
public:
    using Alphabet = std::map<uint8_t, BTLAlphabetEntry>;

    BTLParser();
    ~BTLParser();
    BTLParser(const BTLParser&) = delete;
    BTLParser& operator=(const BTLParser&) = delete;

    // Loads the whole file; the read position is then 4. Fails (message box) when a file is
    // already open or the file cannot be read, and (log line) when it is shorter than its header.
    bool OpenFile(const std::string& path);
    // The same on bytes in memory; `name` stands for the path in messages.
    bool OpenData(const unsigned char* bytes, size_t count, const std::string& name);

    // Fills `record` from the next node through the alphabet. True when a whole node was read;
    // false at the end of the data, on a type that disagrees with the alphabet, or on a node that
    // runs past the end of the data (which ends the reading).
    bool ReadNextNode(BTLRecord* record);

    // Builds the node index; the read position is unchanged. A damaged last node is left out.
    void ParseFile();
    int GetNodesCount();
    // The string (type 3) or pair (type 4) attribute `code` of an indexed node; the default when
    // the node lacks it, it has another type, or the index was not built.
    std::string GetAtributeS(int node, uint8_t code, const std::string& defaultValue);
    std::pair<float, float> GetAtributeSV2(int node, uint8_t code,
                                           const std::pair<float, float>& defaultValue);

    // Frees the data and the index; the alphabet stays for the next file of the same kind.
    void CloseFile();

    // One entry per code, set as a whole before the first ReadNextNode.
    void SetAlphabet(const Alphabet& alphabet) { m_alphabet = alphabet; }
    const Alphabet& GetAlphabet() const { return m_alphabet; }

    uint32_t GetHeader() const { return m_header; }
    bool IsOpened() const { return m_opened; }
    bool IsParsed() const { return m_parsed; }
    // Every byte of the data has been read (or a damaged node ended the reading).
    bool IsAtEnd() const { return m_position >= m_length; }
    // Whether ReadNextNode met damage since the data was opened: an attribute it had to skip or
    // refuse, or a node cut short.
    bool WasDamaged() const { return m_damaged; }

private:
    // Payload size of `type` at `offset` (the first payload byte); false when it runs past the
    // data (a string without its zero byte, a number cut short).
    bool PayloadSize(int32_t type, uint32_t offset, uint32_t& size) const;
    int32_t ReadInt(uint32_t offset) const;
    float ReadFloat(uint32_t offset) const;

    std::vector<std::map<uint8_t, uint32_t>> m_index;
    std::vector<unsigned char> m_data;
    uint32_t m_length = 0;
    uint32_t m_position = 0;
    bool m_opened = false;
    bool m_parsed = false;
    bool m_damaged = false;
    uint32_t m_header = 0;
    Alphabet m_alphabet;
};

} // namespace Tide
