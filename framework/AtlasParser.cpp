#include "framework/AtlasParser.h"

#include "core/BTLParser.h"
#include "core/CommonHelpers.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "platform/GamePath.h"

#include <tinyxml.h>

#include <cstring>
#include <string>

namespace Tide {

namespace {

bool g_useBinaryForm = false;

// Attribute codes of atlas node files.
constexpr uint8_t kCodeId = 0;
constexpr uint8_t kCodePosition = 1;
constexpr uint8_t kCodeSize = 2;
constexpr uint8_t kCodeCollisionImage = 3;
constexpr uint8_t kCodePolygon = 4;

void ShowCannotOpen(const std::wstring& path) {
    KMiscTools::messageBoxW(L"Err", (L"Can't open atlas " + path).c_str());
}

std::wstring Widen(const char* text) {
    return text ? StringToWString(text) : std::wstring();
}

// The bytes a UTF-8 sequence starting with `lead` claims, as TinyXML counts them when it steps over
// a character (generously: a lead byte TinyXML reads alone is counted as its longest form here).
size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// TinyXML steps over a multi-byte character by the length its lead byte claims without looking for
// the end of the text, so a character cut short by the end makes it read past the text. The text
// ends where TinyXML stops (its first zero byte); a character the end cuts short is dropped.
// Returns the number of bytes dropped from the end.
size_t DropCutCharacterAtTheEnd(std::string& text) {
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero); // TinyXML never reads past it
    const size_t length = text.size();
    for (bool cut = true; cut;) {
        cut = false;
        const size_t from = text.size() > 3 ? text.size() - 3 : 0;
        for (size_t at = from; at < text.size(); ++at) {
            if (at + Utf8SequenceLength(static_cast<unsigned char>(text[at])) > text.size()) {
                text.resize(at);
                cut = true;
                break;
            }
        }
    }
    return length - text.size();
}

} // namespace

void AtlasParser::SetUseBinaryForm(bool binary) {
    g_useBinaryForm = binary;
}

bool AtlasParser::GetUseBinaryForm() {
    return g_useBinaryForm;
}

bool AtlasParser::LoadXmlDocument(TiXmlDocument& document, const std::wstring& path) {
    // Read through the engine's file layer, which finds the file whatever the letter case of its
    // path; TinyXML then parses the text with its own encoding detection.
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (!KResource::loadResource(platform::GamePath::toFileSystem(path).c_str(), bytes, size)) {
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    std::string text(reinterpret_cast<const char*>(bytes), size);
    delete[] bytes;
    if (const size_t dropped = DropCutCharacterAtTheEnd(text)) {
        logMessage("Tide::AtlasParser::LoadXmlDocument : WARNING : Atlas [%ls] ends inside a multi-byte "
                   "character; its last %u bytes are dropped.",
                   path.c_str(), static_cast<unsigned>(dropped));
    }
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return !document.Error();
}

int AtlasParser::ReadFloatPair(const TiXmlElement* element, const char* name, std::pair<float, float>& pair) {
    const char* value = element->Attribute(name);
    if (!value) return 1;
    const std::string text(value);
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) return 2;
    float first = 0.0f;
    float second = 0.0f;
    if (!StringToFloatW(StringToWString(text.substr(0, blank)), first)) first = 0.0f;
    if (!StringToFloatW(StringToWString(text.substr(blank + 1)), second)) second = 0.0f;
    pair = {first, second};
    return 0;
}

bool AtlasParser::ParseFile(const std::wstring& path, std::vector<AtlasCell>& out, bool binary) {
    std::vector<AtlasCell> cells;
    if (binary) {
        const size_t dot = path.rfind(L'.');
        const std::wstring base = dot == std::wstring::npos ? path : path.substr(0, dot);
        BTLParser parser;
        if (!parser.OpenFile(platform::GamePath::toFileSystem(base) + ".btl")) {
            ShowCannotOpen(base);
            return false;
        }
        parser.ParseFile();
        const int count = parser.GetNodesCount();
        for (int node = 0; node < count; ++node) {
            AtlasCell cell;
            cell.id = StringToWString(parser.GetAtributeS(node, kCodeId, "UNKNOWN_ID"));
            const auto position = parser.GetAtributeSV2(node, kCodePosition, {0.0f, 0.0f});
            const auto size = parser.GetAtributeSV2(node, kCodeSize, {10.0f, 10.0f});
            cell.x = position.first;
            cell.y = position.second;
            cell.width = size.first;
            cell.height = size.second;
            cell.collisionImage = StringToWString(parser.GetAtributeS(node, kCodeCollisionImage, ""));
            cell.polygon = StringToWString(parser.GetAtributeS(node, kCodePolygon, ""));
            cells.push_back(cell);
        }
    } else {
        TiXmlDocument document;
        LoadXmlDocument(document, path);
        if (document.Error() && document.ErrorId() == TiXmlBase::TIXML_ERROR_OPENING_FILE) {
            ShowCannotOpen(path);
            return false;
        }
        // A damaged description keeps what TinyXML made of it, possibly nothing.
        const TiXmlNode* atlas = document.FirstChild("Atlas");
        for (const TiXmlElement* child = atlas ? atlas->FirstChildElement() : nullptr; child;
             child = child->NextSiblingElement()) {
            if (std::strcmp(child->Value(), "Cell") != 0) continue;
            AtlasCell cell;
            const char* id = child->Attribute("id");
            cell.id = id ? Widen(id) : L"UNKNOWN_ID";
            std::pair<float, float> position{0.0f, 0.0f};
            std::pair<float, float> size{10.0f, 10.0f};
            ReadFloatPair(child, "leftTopPos", position);
            ReadFloatPair(child, "size", size);
            cell.x = position.first;
            cell.y = position.second;
            cell.width = size.first;
            cell.height = size.second;
            cell.polygon = Widen(child->Attribute("poly"));
            cell.collisionImage = Widen(child->Attribute("colisionImage"));
            cells.push_back(cell);
        }
    }
    for (AtlasCell& cell : cells) {
        if (!cell.collisionImage.empty() && !cell.polygon.empty()) {
            KMiscTools::messageBoxW(L"AtlasParser::Error",
                                    (L"colizion poly and colizion image same time using [file=" + path +
                                     L" :: Id=" + cell.id + L"]")
                                        .c_str());
        }
        out.push_back(cell);
    }
    return true;
}

} // namespace Tide
