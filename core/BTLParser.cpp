/*
 * Reads a flat list of attribute nodes from a byte buffer held in memory. `OpenFile` only loads
 * the bytes and hands them to `OpenData`, which sets up the state that both ways of reading share.
 * `ReadNextNode` moves `m_position` forward and passes values to a record through the alphabet,
 * while `ParseFile` walks the same bytes with its own position and stores offsets for the getters.
 * Both walks rely on `PayloadSize` to step over an attribute without leaving the data. `CloseFile`
 * must come before another open.
 */
#include "core/BTLParser.h"

#include "core/CommonHelpers.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "platform/FileSystem.h"

#include <cstring>

namespace Tide {

namespace {
// Stands where an attribute code would, so 0xFF can't serve as a code itself.
constexpr uint8_t kEndOfNode = 0xFF;
constexpr uint32_t kHeaderSize = 4;

void Box(const char* caption, const std::string& text) {
    KMiscTools::messageBox(caption, text.c_str());
}
} // namespace

BTLParser::BTLParser() = default;

BTLParser::~BTLParser() {
    // The test keeps `CloseFile` from showing its "File not opened" box when nothing is open.
    if (m_opened) CloseFile();
}

bool BTLParser::OpenFile(const std::string& path) {
    if (m_opened) {
        Box("BTLParser::OpenFile()", StrFormat("File already opened, %s", path.c_str()));
        return false;
    }
    std::vector<unsigned char> bytes;
    if (!platform::FileSystem::readFile(path, bytes)) {
        Box("BTLParser::OpenFile()", StrFormat("Can't open file, %s", path.c_str()));
        return false;
    }
    return OpenData(bytes.data(), bytes.size(), path);
}

bool BTLParser::OpenData(const unsigned char* bytes, size_t count, const std::string& name) {
    if (m_opened) {
        Box("BTLParser::OpenFile()", StrFormat("File already opened, %s", name.c_str()));
        return false;
    }
    // An empty file also ends here, so the header read below has its four bytes.
    if (bytes == nullptr || count < kHeaderSize) {
        logMessage("Tide::BTLParser::OpenFile : ERROR : File shorter than its header, %s", name.c_str());
        return false;
    }
    // Offsets and the length are kept in 32 bits; a larger count would be cut by the cast below.
    if (count > 0xFFFFFFFFu) {
        logMessage("Tide::BTLParser::OpenFile : ERROR : File too large, %s", name.c_str());
        return false;
    }
    // The parser works on its own copy, so the caller's bytes, such as the local vector in
    // `OpenFile`, may go away afterwards.
    m_data.assign(bytes, bytes + count);
    m_length = uint32_t(count);
    m_position = kHeaderSize;
    m_damaged = false;
    m_header = uint32_t(ReadInt(0));
    m_opened = true;
    return true;
}

// Assembles the value low byte first, whatever the machine's byte order: 01 02 00 00 gives 513. It
// checks no bounds, so callers must know that four bytes exist at `offset`.
int32_t BTLParser::ReadInt(uint32_t offset) const {
    const unsigned char* p = m_data.data() + offset;
    return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}

float BTLParser::ReadFloat(uint32_t offset) const {
    const uint32_t bits = uint32_t(ReadInt(offset));
    float value;
    // Copying the bits avoids reading an integer through a float pointer, which the language does
    // not allow.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool BTLParser::PayloadSize(int32_t type, uint32_t offset, uint32_t& size) const {
    switch (type) {
    case kBTLInt:
    case kBTLFloat:
    case kBTLByteQuad:
        size = 4;
        break;
    case kBTLFloatPair:
        size = 8;
        break;
    case kBTLString: {
        if (offset >= m_length) return false;
        const void* zero = std::memchr(m_data.data() + offset, 0, m_length - offset);
        if (zero == nullptr) return false;
        // The size counts the zero byte: "ab" takes 3. The search stayed inside the data, so no
        // further bounds check is needed.
        size = uint32_t(static_cast<const unsigned char*>(zero) - (m_data.data() + offset)) + 1;
        return true;
    }
    default: // flags, and types we do not know, carry nothing
        size = 0;
        break;
    }
    // Subtracting after the first test can't wrap, whereas `offset + size` could. With 10 bytes of
    // data, a 4-byte payload at offset 8 fails because only 2 remain.
    return offset <= m_length && size <= m_length - offset;
}

// Setters run as attributes are met, so a false return can leave `record` partly filled.
bool BTLParser::ReadNextNode(BTLRecord* record) {
    if (!m_opened) {
        Box("BTLParser::ReadNextNode()", "File not opened");
        return false;
    }
    // Running out between nodes is the normal end and sets no damage flag; the same test inside
    // the loop means a node was never closed.
    if (m_position >= m_length) return false;
    auto truncated = [this] {
        logMessage("Tide::BTLParser::ReadNextNode : ERROR : Node runs past the end of the data.");
        // Nothing after a damaged node can be trusted; the next call reports the end.
        m_damaged = true;
        m_position = m_length;
        return false;
    };
    for (;;) {
        if (m_position >= m_length) return truncated();
        const uint8_t code = m_data[m_position++];
        if (code == kEndOfNode) return true;
        if (m_position >= m_length) return truncated();
        const int32_t type = m_data[m_position++];
        uint32_t size = 0;
        // Measured before the alphabet lookup, because unknown and mismatched attributes are
        // stepped over by this size too.
        if (!PayloadSize(type, m_position, size)) return truncated();
        const uint32_t payload = m_position;
        auto entry = m_alphabet.find(code);
        if (entry == m_alphabet.end()) {
            // An attribute this kind of file does not use: skip it whole rather than read its
            // type byte and payload as codes.
            m_damaged = true;
            Box("BTLParser::ReadNextNode()", StrFormat("Wrong alphabet, %d", int(code)));
            logMessage(
                "Tide::BTLParser::ReadNextNode : WARNING : Unknown attribute code %d (type %d) skipped.",
                int(code), int(type));
            m_position += size;
            continue;
        }
        if (entry->second.type != type) {
            m_damaged = true;
            Box("BTLParser::ReadNextNode()", StrFormat("Wrong atribute types, %d", int(code)));
            m_position += size;
            return false;
        }
        m_position += size;
        // A null record makes the call skip over the node, still checking it against the alphabet.
        if (record == nullptr) continue;
        switch (type) {
        case kBTLFlag:
            record->SetFlag(code);
            break;
        case kBTLInt:
            record->SetInt(code, ReadInt(payload));
            break;
        case kBTLFloat:
            record->SetFloat(code, ReadFloat(payload));
            break;
        case kBTLString:
            record->SetString(code, std::string(reinterpret_cast<const char*>(m_data.data() + payload)));
            break;
        case kBTLFloatPair:
            record->SetFloatPair(code, ReadFloat(payload), ReadFloat(payload + 4));
            break;
        case kBTLByteQuad:
            record->SetByteQuad(code, m_data[payload], m_data[payload + 1], m_data[payload + 2],
                                m_data[payload + 3]);
            break;
        default:
            break;
        }
    }
}

void BTLParser::ParseFile() {
    if (!m_opened) {
        Box("BTLParser::ParseFile()", "File not opened");
        return;
    }
    // Set even if damage stops the pass early, so the getters still serve the nodes indexed before
    // it.
    m_parsed = true;
    m_index.clear();
    uint32_t position = kHeaderSize;
    while (position < m_length) {
        std::map<uint8_t, uint32_t> node;
        bool complete = false;
        while (position < m_length) {
            const uint8_t code = m_data[position++];
            if (code == kEndOfNode) {
                complete = true;
                break;
            }
            if (position >= m_length) break;
            const uint32_t typeOffset = position;
            const int32_t type = m_data[position++];
            uint32_t size = 0;
            if (!PayloadSize(type, position, size)) break;
            // Keeps the offset of the type byte, not the payload, so that getters can check the
            // type first. Code 7 at offset 4 with an integer stores 5; its payload is 6 to 9 and
            // the next code is at 10. A repeated code keeps its last occurrence.
            node[code] = typeOffset;
            position += size;
        }
        if (!complete) {
            logMessage("Tide::BTLParser::ParseFile : ERROR : Node runs past the end of the data.");
            break;
        }
        m_index.push_back(std::move(node));
    }
}

int BTLParser::GetNodesCount() {
    if (!m_parsed) {
        Box("BTLParser::GetNodesCount()", "File not parsed or not opened");
        return 0;
    }
    return int(m_index.size());
}

std::string BTLParser::GetAtributeS(int node, uint8_t code, const std::string& defaultValue) {
    if (!m_parsed) {
        Box("BTLParser::GetAtributeS", "File not parsed or not opened");
        return defaultValue;
    }
    // The negative test comes first, since the cast would turn -1 into a huge index.
    if (node < 0 || size_t(node) >= m_index.size()) return defaultValue;
    auto it = m_index[size_t(node)].find(code);
    if (it == m_index[size_t(node)].end()) return defaultValue;
    if (m_data[it->second] != kBTLString) {
        Box("BTLParser::GetAtributeS", "IncorectType");
        return defaultValue;
    }
    // The indexing pass made sure the zero byte is there.
    return std::string(reinterpret_cast<const char*>(m_data.data() + it->second + 1));
}

std::pair<float, float> BTLParser::GetAtributeSV2(int node, uint8_t code,
                                                  const std::pair<float, float>& defaultValue) {
    if (!m_parsed) {
        Box("BTLParser::GetAtributeSV2", "File not parsed or not opened");
        return defaultValue;
    }
    if (node < 0 || size_t(node) >= m_index.size()) return defaultValue;
    auto it = m_index[size_t(node)].find(code);
    if (it == m_index[size_t(node)].end()) return defaultValue;
    if (m_data[it->second] != kBTLFloatPair) {
        Box("BTLParser::GetAtributeSV2", "IncorectType");
        return defaultValue;
    }
    // The stored offset is the type byte: if that is 20, the floats start at 21 and 25.
    return {ReadFloat(it->second + 1), ReadFloat(it->second + 5)};
}

void BTLParser::CloseFile() {
    if (!m_opened) {
        Box("BTLParser::CloseFile()", "File not opened");
        return;
    }
    // The index holds offsets into `m_data`, so the two are dropped together.
    m_index.clear();
    m_data.clear();
    // `clear` alone keeps the capacity; this asks for the memory to be released.
    m_data.shrink_to_fit();
    m_opened = false;
    m_parsed = false;
}

} // namespace Tide
