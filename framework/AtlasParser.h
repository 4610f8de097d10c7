#pragma once
#include <string>
#include <utility>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace Tide {

// One cell of an atlas description: a named rectangle of the atlas image in fractions of its size
// (0 the left or top edge, 1 the full width or height).
struct AtlasCell {
    std::wstring id = L"UNKNOWN_ID";
    float x = 0.0f;
    float y = 0.0f;
    float width = 10.0f;
    float height = 10.0f;
    std::wstring collisionImage;
    std::wstring polygon;
};

// Reader of atlas descriptions, in their XML form (root "Atlas" holding "Cell" elements) or their
// node-file form (the same name with ".btl"). The application switches to node files once its
// start-up groups are loaded; manifests read after that use them.
class AtlasParser {
public:
    // Appends the cells of the description in file order; false when the file cannot be opened.
    static bool ParseFile(const std::wstring& path, std::vector<AtlasCell>& out, bool binary);
    // 0 read, 1 attribute absent, 2 no blank in the value (in the last two `pair` is unchanged).
    static int ReadFloatPair(const TiXmlElement* element, const char* name, std::pair<float, float>& pair);
    static bool LoadXmlDocument(TiXmlDocument& document, const std::wstring& path);

    // The process-wide choice of form for atlases read by the resource manager; off at start.
    static void SetUseBinaryForm(bool binary);
    static bool GetUseBinaryForm();
};

} // namespace Tide
