#include "framework/ResourceManager.h"

#include "app/core/CommonHelpers.h"
#include "app/core/XMLElement.h"
#include "app/core/XMLParser.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "framework/AppServices.h"
#include "framework/AtlasParser.h"
#include "framework/FontManager.h"
#include "framework/ImageManager.h"
#include "framework/MusicManager.h"
#include "framework/ResourceManagerException.h"
#include "framework/SoundManager.h"
#include "framework/TideMovie.h"
#include "platform/GamePath.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <unordered_set>

namespace Tide {

namespace {

// The attributes each kind of item may carry; any other name is a designer's typo.
const std::set<std::wstring> kSetDefaultsAttributes = {L"path", L"idprefix"};
const std::set<std::wstring> kImageAttributes = {
    L"id",        L"path",       L"nopurge",    L"noalpha",       L"alphaimage",    L"variant",
    L"alphagrid", L"noblend",    L"wrapmode",   L"rows",          L"cols",          L"total",
    L"anim",      L"framedelay", L"begindelay", L"enddelay",      L"perframedelay", L"framemap",
    L"colorize",  L"rotation",   L"mirrorx",    L"mirrory",       L"hue",           L"scalex",
    L"scaley",    L"alias",      L"poly",       L"colisionImage", L"16bit",         L"atlasXml"};
const std::set<std::wstring> kFontAttributes = {L"id", L"path", L"variant", L"size", L"alias", L"16bit"};
const std::set<std::wstring> kSoundAttributes = {L"id", L"path", L"volume", L"alias"};
const std::set<std::wstring> kMusicAttributes = {L"id", L"path", L"volume", L"forceload", L"alias"};
const std::set<std::wstring> kMovieAttributes = {L"id", L"path", L"preload", L"alias"};

constexpr int kMinVolume = 0;
constexpr int kMaxVolume = 100;
constexpr float kDefaultFps = 15.0f;
// A mask file's two 32-bit sizes before its bytes.
constexpr size_t kMaskHeaderSize = 8;

wchar_t FoldCase(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? wchar_t(c - L'A' + L'a') : c;
}

bool EqualNoCase(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// The decimal integer at `pos` as the C library reads one: blanks skipped, an optional sign,
// digits up to the first other character; no digits give 0. Values beyond the 32-bit range stop
// at its ends. `overflow` tells when that happened.
int ReadIntAt(const std::wstring& text, size_t pos, bool* overflow = nullptr) {
    while (pos < text.size() && (text[pos] == L' ' || (text[pos] >= L'\t' && text[pos] <= L'\r')))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == L'+' || text[pos] == L'-')) {
        negative = text[pos] == L'-';
        ++pos;
    }
    long long value = 0;
    bool over = false;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        if (!over) {
            value = value * 10 + (text[pos] - L'0');
            if (value > static_cast<long long>(INT_MAX) + 1) over = true;
        }
    }
    if (overflow) *overflow = over || (!negative && value > INT_MAX);
    if (over) return negative ? INT_MIN : INT_MAX;
    if (negative) return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

int ReadInt(const std::wstring& text) {
    return ReadIntAt(text, 0);
}

std::wstring AttributeOf(const XMLElement* element, const wchar_t* name) {
    return element->GetAttribute(name, L"");
}

bool Has(const XMLElement* element, const wchar_t* name) {
    return XMLElement::HasAttribute(element, name);
}

void ReplaceFirst(std::wstring& text, const std::wstring& what, const std::wstring& with) {
    const size_t at = text.find(what);
    if (at != std::wstring::npos) text.replace(at, what.size(), with);
}

} // namespace

bool NoCaseLess::operator()(const std::wstring& a, const std::wstring& b) const {
    const size_t count = std::min(a.size(), b.size());
    for (size_t i = 0; i < count; ++i) {
        const wchar_t ca = FoldCase(a[i]);
        const wchar_t cb = FoldCase(b[i]);
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

// ---- Records ----

void ResourceManager::ImageRes::DeleteResource() {
    image.Release();
}

void ResourceManager::SoundRes::DeleteResource() {
    if (sampleId != -1) {
        if (SoundManager* sounds = AppServices::GetSoundManager()) sounds->ReleaseSample(sampleId);
    }
    sampleId = -1;
}

void ResourceManager::MusicRes::DeleteResource() {
    if (streamId != -1) {
        if (MusicManager* music = AppServices::GetMusicManager()) music->ReleaseStream(streamId);
    }
    streamId = -1;
}

void ResourceManager::FontRes::DeleteResource() {
    font.Release();
}

ResourceManager::MovieRes::~MovieRes() {
    delete movie;
}

void ResourceManager::MovieRes::DeleteResource() {
    delete movie;
    movie = nullptr;
}

// ---- Manager ----

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager() {
    // A record lives in its type's map, in its group's list, or in both (a record defined from
    // code with an id already taken is only in its group); each is freed once.
    std::vector<BaseRes*> records;
    std::unordered_set<BaseRes*> seen;
    auto collect = [&](BaseRes* res) {
        if (res && seen.insert(res).second) records.push_back(res);
    };
    for (ResMap* map : {&m_images, &m_sounds, &m_music, &m_fonts, &m_movies, &m_animations, &m_atlasCells}) {
        for (auto& [id, res] : *map)
            collect(res);
    }
    for (auto& [name, group] : m_groups) {
        for (BaseRes* res : group)
            collect(res);
    }
    for (BaseRes* res : records) {
        res->DeleteResource();
        delete res;
    }
}

bool ResourceManager::Fail(const std::wstring& message) {
    if (m_failed) return false;
    m_failed = true;
    m_errorText = message;
    if (m_parser) {
        if (m_parser->GetLineNumber() > 0)
            m_errorText += L" On Line " + std::to_wstring(m_parser->GetLineNumber());
        const std::wstring file = m_parser->GetFileName();
        if (!file.empty()) m_errorText += L" in File '" + file + L"'.";
    }
    if (m_errorText.find(L"ResourceManager") != std::wstring::npos) {
        logMessage("%s", WStringToString(m_errorText).c_str());
    }
    return false;
}

void ResourceManager::ShowError() {
    KMiscTools::messageBox("ResourceManager Error", WStringToString(m_errorText).c_str());
}

ResourceManager::ResMap* ResourceManager::MapOfType(int32_t type) {
    switch (type) {
    case kResourceImage:
        return &m_images;
    case kResourceSound:
        return &m_sounds;
    case kResourceMusic:
        return &m_music;
    case kResourceFont:
        return &m_fonts;
    case kResourceMovie:
        return &m_movies;
    case kResourceAnimation:
        return &m_animations;
    case kResourceAtlasCell:
        return &m_atlasCells;
    default:
        return nullptr;
    }
}

// ---- Manifest reading ----

bool ResourceManager::ParseResourcesFile(const std::wstring& fileName) {
    m_parser = std::make_unique<XMLParser>();
    if (!m_parser->OpenFile(fileName)) {
        Fail(L"Tide::ResourceManager::ParseResourcesFile : ERROR : Resource file not found: " + fileName);
    }
    const bool openFailed = m_parser->HasFailed();
    XMLElement element;
    bool found = false;
    while (!openFailed && m_parser->NextElement(&element)) {
        if (element.type == XMLElement::kStartTag) {
            found = true;
            break;
        }
    }
    if (!found) {
        if (openFailed) {
            Fail(L"Tide::ResourceManager::ParseResourceFile : ERROR : Expecting ResourceManifest tag.");
        } else {
            Fail(L"Tide::ResourceManager::ParseResourcesFile : ERROR : " + m_parser->GetErrorText());
        }
        m_parser.reset();
        return false;
    }
    if (element.value != L"ResourceManifest") {
        Fail(L"Tide::ResourceManager::ParseResourceFile : ERROR : Expecting ResourceManifest tag.");
        m_parser.reset();
        return false;
    }
    return DoParseResources();
}

bool ResourceManager::DoParseResources() {
    if (!m_parser->HasFailed()) {
        XMLElement element;
        while (m_parser->NextElement(&element)) {
            if (element.type == XMLElement::kStartTag) {
                if (element.value != L"Resources") {
                    Fail(L"Tide::ResourceManager::DoParseResources : ERROR : Invalid Section '" +
                         element.value + L"'.");
                    break;
                }
                const std::wstring name =
                    !m_forcedGroupName.empty() ? m_forcedGroupName : AttributeOf(&element, L"id");
                if (name.empty()) {
                    Fail(L"Tide::ResourceManager::DoParseResources : ERROR : No id specified.");
                    break;
                }
                m_currentGroupName = name;
                m_currentGroup = &m_groups[name];
                if (!ParseResources()) break;
            } else if (element.type == XMLElement::kText) {
                Fail(L"Tide::ResourceManager::DoParseResources : ERROR : Element Not Expected '" +
                     element.value + L"'.");
                break;
            }
        }
    }
    if (m_parser->HasFailed()) {
        Fail(L"Tide::ResourceManager::DoParseResources : ERROR : " + m_parser->GetErrorText());
    }
    m_parser.reset();
    return !m_failed;
}

bool ResourceManager::ParseResources() {
    XMLElement element;
    while (m_parser->NextElement(&element)) {
        if (element.type == XMLElement::kStartTag) {
            if (!CheckResourceAttributes(&element)) return false;
            const std::wstring& name = element.value;
            bool ok = false;
            if (name == L"Image") {
                ok = ParseImageResource(&element);
            } else if (name == L"Sound") {
                ok = ParseSoundResource(&element);
            } else if (name == L"Font") {
                ok = ParseFontResource(&element);
            } else if (name == L"SetDefaults") {
                ok = SetDefaults(&element);
            } else if (name == L"Music") {
                ok = ParseMusicResource(&element);
            } else if (name == L"Movie") {
                ok = ParseMovieResource(&element);
            } else if (name == L"Animation") {
                ok = ParseAnimationResource(&element);
            } else {
                return Fail(L"Tide::ResourceManager::ParseResources : ERROR : Invalid Section '" + name +
                            L"'.");
            }
            if (!ok) return false;
            XMLElement end;
            if (!m_parser->NextElement(&end)) return false;
            if (end.type != XMLElement::kEndTag || end.value != name) {
                if (name == L"Animation") {
                    return Fail(L"Tide::ResourceManager::ParseResources : ERROR : Unexpected element found.");
                }
                return Fail(L"Tide::ResourceManager::ParseResources : ERROR : Unexpected element found '" +
                            end.value + L"'.");
            }
        } else if (element.type == XMLElement::kText) {
            return Fail(L"Tide::ResourceManager::ParseResources : ERROR : Element Not Expected '" +
                        element.value + L"'.");
        } else if (element.type == XMLElement::kEndTag) {
            return true;
        }
    }
    return false;
}

bool ResourceManager::CheckResourceAttributes(XMLElement* element) {
    const std::set<std::wstring>* allowed = nullptr;
    const wchar_t* kind = nullptr;
    const std::wstring& name = element->value;
    if (name == L"SetDefaults") {
        allowed = &kSetDefaultsAttributes;
        kind = L"SetDefaults";
    } else if (name == L"Image") {
        allowed = &kImageAttributes;
        kind = L"image";
    } else if (name == L"Font") {
        allowed = &kFontAttributes;
        kind = L"font";
    } else if (name == L"Sound") {
        allowed = &kSoundAttributes;
        kind = L"sound";
    } else if (name == L"Music") {
        allowed = &kMusicAttributes;
        kind = L"music";
    } else if (name == L"Movie") {
        allowed = &kMovieAttributes;
        kind = L"movie";
    } else {
        return true;
    }
    for (const auto& [attribute, value] : element->attributes) {
        if (allowed->count(attribute) == 0) {
            return Fail(std::wstring(L"Tide::ResourceManager::CheckResourceAttributes : ERROR : Unknown ") +
                        kind + L" modifier: '" + attribute + L"'.");
        }
    }
    return true;
}

bool ResourceManager::SetDefaults(XMLElement* element) {
    if (Has(element, L"path")) {
        // A path keeps every character it has: narrowing it byte by byte would lose a folder
        // whose name is not Latin-1.
        m_defaultPath = RemoveTrailingSlashW(AttributeOf(element, L"path")) + L"/";
    }
    if (Has(element, L"idprefix")) {
        m_idPrefix =
            StringToWString(WStringToString(RemoveTrailingSlashW(AttributeOf(element, L"idprefix"))));
    }
    return true;
}

bool ResourceManager::ParseCommonResource(XMLElement* element, BaseRes* res, ResMap& map) {
    m_duplicateFound = false;
    const std::wstring path = AttributeOf(element, L"path");
    if (path.empty()) return Fail(L"Tide::ResourceManager::ParseCommonResource : ERROR : No path specified.");
    res->attributes = element->attributes;
    res->fromProgram = false;
    if (path[0] == L'!') {
        res->path = path;
        res->fromProgram = path == L"!program";
    } else {
        res->path = StringToLowerW(m_defaultPath + path);
    }
    ReplaceFirst(res->path, L"($lg)", m_languageGroupText);
    ReplaceFirst(res->path, L"($l)", m_languageText);

    if (Has(element, L"id")) {
        res->id = m_idPrefix + AttributeOf(element, L"id");
    } else {
        res->id = m_idPrefix + GetFileNameW(res->path, true);
    }
    res->group = m_currentGroupName;
    if (!map.emplace(res->id, res).second) {
        m_duplicateFound = true;
        return Fail(L"Tide::ResourceManager::ParseCommonResource : ERROR : Resource already defined.");
    }
    if (!m_currentGroup) m_currentGroup = &m_groups[m_currentGroupName];
    m_currentGroup->push_back(res);
    return true;
}

bool ResourceManager::ParseImageResource(XMLElement* element) {
    auto* res = new ImageRes;
    if (!ParseCommonResource(element, res, m_images)) {
        delete res;
        return false;
    }
    res->lowQuality = Has(element, L"16bit");
    if (Has(element, L"atlasXml")) {
        res->atlasPath = m_defaultPath + AttributeOf(element, L"atlasXml");
        // A duplicate cell stays recorded and fails the manifest at its end; the image goes on.
        ParseAtlasXml(res->atlasPath, res->id);
    }
    const std::wstring mask = AttributeOf(element, L"colisionImage");
    if (!mask.empty()) LoadCollisionMask(platform::GamePath::toFileSystem(m_defaultPath + mask), res->mask);
    res->purgeBits = !Has(element, L"nopurge");
    res->useAlpha = !Has(element, L"noalpha");
    res->nearestFilter = Has(element, L"noblend");
    if (Has(element, L"wrapmode")) {
        const std::wstring value = AttributeOf(element, L"wrapmode");
        const std::wstring lower = StringToLowerW(value);
        if (lower == L"mirror") {
            res->wrapMode = 2;
        } else if (lower == L"repeat") {
            res->wrapMode = 1;
        } else {
            return Fail(L"Tide::ResourceManager::ParseImageResource : ERROR : Invalid wrap mode: '" + value +
                        L"'");
        }
    }
    res->variant = AttributeOf(element, L"variant");
    if (Has(element, L"alphaimage")) {
        res->alphaImagePath = AttributeOf(element, L"alphaimage");
        res->useAlpha = false;
    }
    if (Has(element, L"alphagrid")) {
        res->alphaGridPath = AttributeOf(element, L"alphagrid");
        res->useAlpha = false;
    }
    // A grid of no rows or columns would divide every cel size by zero; such an image is one cel
    // high or wide.
    auto gridCount = [&](const wchar_t* name) {
        if (!Has(element, name)) return 1;
        const std::wstring value = AttributeOf(element, name);
        const int count = ReadInt(value);
        if (count >= 1) return count;
        logMessage(
            "Tide::ResourceManager::ParseImageResource : WARNING : Image %s: '%s' of %s is below 1, 1 is "
            "used.",
            WStringToString(res->id).c_str(), WStringToString(value).c_str(), WStringToString(name).c_str());
        return 1;
    };
    res->rows = gridCount(L"rows");
    res->columns = gridCount(L"cols");
    res->celCount =
        Has(element, L"total") ? ReadInt(AttributeOf(element, L"total")) : res->rows * res->columns;
    const std::wstring poly = AttributeOf(element, L"poly");
    if (!poly.empty()) ParsePolygon(poly, res->polygon);

    int animType = ImageAnimInfo::kNone;
    if (Has(element, L"anim")) {
        const std::wstring value = AttributeOf(element, L"anim");
        const std::wstring lower = StringToLowerW(value);
        if (lower == L"none") {
            animType = ImageAnimInfo::kNone;
        } else if (lower == L"once") {
            animType = ImageAnimInfo::kOnce;
        } else if (lower == L"loop") {
            animType = ImageAnimInfo::kLoop;
        } else if (lower == L"pingpong") {
            animType = ImageAnimInfo::kPingPong;
        } else {
            return Fail(L"Tide::ResourceManager::ParseImageResource : ERROR : Invalid animation type: '" +
                        value + L"'");
        }
    }
    res->anim.type = animType;
    res->anim.frameCount = res->celCount;
    if (animType != ImageAnimInfo::kNone) {
        if (Has(element, L"framedelay")) res->anim.frameDelay = ReadInt(AttributeOf(element, L"framedelay"));
        const int beginDelay = ReadInt(AttributeOf(element, L"begindelay"));
        const int endDelay = ReadInt(AttributeOf(element, L"enddelay"));
        if (Has(element, L"perframedelay"))
            ParseIntList(AttributeOf(element, L"perframedelay"), res->anim.frameDelays);
        if (Has(element, L"framemap")) ParseIntList(AttributeOf(element, L"framemap"), res->anim.frameMap);
        res->anim.Setup(animType, res->celCount, res->anim.frameDelay, beginDelay, endDelay);
    }
    if (Has(element, L"colorize")) {
        std::vector<int32_t> values;
        ParseIntList(AttributeOf(element, L"colorize"), values);
        const bool inRange = values.size() == 4 && std::all_of(values.begin(), values.end(),
                                                               [](int v) { return v >= 0 && v <= 255; });
        if (!inRange)
            return Fail(L"Tide::ResourceManager::ParseImageResource : ERROR : Colorize color out of range.");
        std::copy(values.begin(), values.end(), res->colorize);
    }
    if (Has(element, L"rotation")) {
        const int rotation = ReadInt(AttributeOf(element, L"rotation"));
        if (rotation != 90 && rotation != 180 && rotation != 270) {
            return Fail(L"Tide::ResourceManager::ParseImageResource : ERROR : Invalid rotation value.");
        }
        res->rotation = rotation;
    }
    res->mirrorX = Has(element, L"mirrorx");
    res->mirrorY = Has(element, L"mirrory");
    res->hue = Has(element, L"hue") ? ReadInt(AttributeOf(element, L"hue")) : 0;
    res->scaleXText = AttributeOf(element, L"scalex");
    res->scaleYText = AttributeOf(element, L"scaley");
    return true;
}

bool ResourceManager::ParseSoundResource(XMLElement* element) {
    auto* res = new SoundRes;
    if (!ParseCommonResource(element, res, m_sounds)) {
        delete res;
        return false;
    }
    if (Has(element, L"volume")) {
        const int volume = ReadInt(AttributeOf(element, L"volume"));
        if (volume < kMinVolume || volume > kMaxVolume) {
            return Fail(L"Tide::ResourceManager::ParseSoundResource : ERROR : Failed to load sound: " +
                        res->path + L", modifier volume must be in range [MIN_VOLUME..MAX_VOLUME].");
        }
        res->volume = volume;
    }
    return true;
}

bool ResourceManager::ParseMusicResource(XMLElement* element) {
    auto* res = new MusicRes;
    if (!ParseCommonResource(element, res, m_music)) {
        delete res;
        return false;
    }
    if (Has(element, L"volume")) {
        const int volume = ReadInt(AttributeOf(element, L"volume"));
        if (volume < kMinVolume || volume > kMaxVolume) {
            return Fail(L"Tide::ResourceManager::ParseMusicResource : ERROR : Failed to load stream: " +
                        res->path + L", modifier volume must be in range [MIN_VOLUME..MAX_VOLUME]");
        }
        res->volume = volume;
    }
    res->forceLoad = Has(element, L"forceload");
    return true;
}

bool ResourceManager::ParseFontResource(XMLElement* element) {
    auto* res = new FontRes;
    if (!ParseCommonResource(element, res, m_fonts)) {
        delete res;
        return false;
    }
    res->lowQuality = Has(element, L"16bit");
    res->variant = AttributeOf(element, L"variant");
    const size_t dot = res->path.rfind(L'.');
    const std::wstring extension = dot == std::wstring::npos ? L"" : StringToLowerW(res->path.substr(dot));
    if (extension == L".ttf") {
        res->trueType = true;
        if (!Has(element, L"size")) {
            return Fail(
                L"Tide::ResourceManager::ParseFontResource : ERROR : FreeType Font needs modifier 'size'.");
        }
        const int size = ReadInt(AttributeOf(element, L"size"));
        if (size < 1) {
            return Fail(
                L"Tide::ResourceManager::ParseFontResource : ERROR : Free Type Font modifier 'size' out of "
                L"range.");
        }
        res->size = size;
    }
    return true;
}

bool ResourceManager::ParseMovieResource(XMLElement* element) {
    auto* res = new MovieRes;
    if (!ParseCommonResource(element, res, m_movies)) {
        delete res;
        return false;
    }
    res->preload = Has(element, L"preload");
    return true;
}

bool ResourceManager::ParseAnimationResource(XMLElement* element) {
    auto* res = new AnimationRes;
    res->attributes = element->attributes;
    res->id = m_idPrefix + AttributeOf(element, L"id");
    res->group = m_currentGroupName;
    if (!m_animations.emplace(res->id, res).second) {
        delete res;
        m_duplicateFound = true;
        return Fail(L"Tide::ResourceManager::ParseAnimationResource : ERROR : Resource already defined.");
    }
    if (!m_currentGroup) m_currentGroup = &m_groups[m_currentGroupName];
    m_currentGroup->push_back(res);
    res->imageId = AttributeOf(element, L"imgname");
    if (res->imageId.empty()) return Fail(L"No imgname specified.");
    const std::wstring frames = AttributeOf(element, L"frames");
    if (frames.empty()) return Fail(L"No frames specified.");
    ParseFrameList(frames, res->frames);
    double fps = 0.0;
    if (Has(element, L"fps") && StringToDoubleW(AttributeOf(element, L"fps"), fps)) {
        res->fps = static_cast<float>(fps);
    } else {
        res->fps = kDefaultFps;
    }
    res->looped = Has(element, L"looped");
    res->randomStart = Has(element, L"randomstart");
    return true;
}

bool ResourceManager::ParseAtlasXml(const std::wstring& path, const std::wstring& imageId) {
    std::vector<AtlasCell> cells;
    AtlasParser::ParseFile(path, cells, AtlasParser::GetUseBinaryForm());
    // From the last cell to the first, so that of two cells with one id the later one in the file
    // is the one defined.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        auto* res = new AtlasCellRes;
        res->group = m_currentGroupName;
        res->id = it->id;
        if (!m_atlasCells.emplace(res->id, res).second) {
            const std::wstring id = res->id;
            delete res;
            m_duplicateFound = true;
            return Fail(L"Tide::ResourceManager::ParseAtlasXml : ERROR : Resource already defined. [ " + id +
                        L" ]");
        }
        res->atlasImageId = imageId;
        res->x = it->x;
        res->y = it->y;
        res->width = it->width;
        res->height = it->height;
        res->polygonText = it->polygon;
        if (!it->collisionImage.empty()) {
            LoadCollisionMask(platform::GamePath::toFileSystem(m_defaultPath + it->collisionImage),
                              res->mask);
        }
    }
    return true;
}

// ---- Value formats ----

void ResourceManager::ParseIntList(const std::wstring& text, std::vector<int32_t>& out) {
    out.clear();
    size_t pos = 0;
    while (true) {
        out.push_back(ReadIntAt(text, pos));
        const size_t comma = text.find(L',', pos);
        if (comma == std::wstring::npos) break;
        pos = comma + 1;
    }
}

void ResourceManager::ParseFrameList(const std::wstring& text, std::vector<int32_t>& out) {
    enum Kind { kNumber, kRange, kRepeat };
    struct Token {
        Kind kind;
        int value;
    };
    std::vector<Token> tokens;
    size_t pos = 0;
    while (true) {
        tokens.push_back({kNumber, ReadIntAt(text, pos)});
        const size_t mark = text.find_first_of(L",-^", pos);
        if (mark == std::wstring::npos) break;
        if (text[mark] == L'-') tokens.push_back({kRange, 0});
        if (text[mark] == L'^') tokens.push_back({kRepeat, 0});
        pos = mark + 1;
        // A list that ends in a separator or marker ("3-", "7^") has nothing after it to read.
        if (pos >= text.size()) break;
    }

    out.clear();
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind == kNumber) {
            out.push_back(token.value);
            continue;
        }
        // A marker without a number on both sides is ignored.
        if (i == 0 || i + 1 >= tokens.size() || tokens[i - 1].kind != kNumber ||
            tokens[i + 1].kind != kNumber) {
            continue;
        }
        const int a = tokens[i - 1].value;
        const int b = tokens[i + 1].value;
        if (token.kind == kRange) {
            if (a < b) {
                for (long long v = static_cast<long long>(a) + 1; v < b; ++v)
                    out.push_back(static_cast<int>(v));
            } else {
                for (long long v = static_cast<long long>(a) - 1; v > b; --v)
                    out.push_back(static_cast<int>(v));
            }
        } else {
            for (int n = 1; n < b; ++n)
                out.push_back(a);
            ++i; // the count is not a frame
        }
    }
}

void ResourceManager::ParsePolygon(const std::wstring& text, std::vector<FPoint>& out) {
    out.clear();
    const std::string narrow = WStringToString(text);
    std::vector<float> numbers;
    size_t pos = 0;
    while (true) {
        numbers.push_back(std::strtof(narrow.c_str() + pos, nullptr));
        const size_t comma = narrow.find(',', pos);
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    for (size_t i = 0; i + 1 < numbers.size(); i += 2)
        out.push_back(FPoint{numbers[i], numbers[i + 1]});
    if (numbers.size() % 2 != 0) KMiscTools::messageBox("ee", "Dizainer Poc!!!Proverb Colisii");
}

bool ResourceManager::LoadCollisionMask(const std::string& path, CollisionMask& out) {
    out = CollisionMask();
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (!KResource::loadResource(path.c_str(), bytes, size)) return false;
    struct Guard {
        unsigned char* bytes;
        ~Guard() { delete[] bytes; }
    } guard{bytes};
    if (size < kMaskHeaderSize) {
        logMessage("Tide::ResourceManager::LoadCollisionMask : ERROR : Mask file shorter than its header: %s",
                   path.c_str());
        return false;
    }
    auto read32 = [&](size_t at) {
        return static_cast<int32_t>(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 |
                                    uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24);
    };
    const int32_t width = read32(0);
    const int32_t height = read32(4);
    if (width <= 0 || height <= 0) {
        out.width = width;
        out.height = height;
        return true;
    }
    // The sizes are checked against the file before anything is made, so a damaged header cannot
    // ask for more memory than the file holds.
    const uint64_t count = uint64_t(width) * uint64_t(height);
    if (count > size - kMaskHeaderSize) {
        logMessage(
            "Tide::ResourceManager::LoadCollisionMask : ERROR : Mask file %s holds fewer bytes than its "
            "%d x %d points",
            path.c_str(), width, height);
        return false;
    }
    out.width = width;
    out.height = height;
    out.bytes.assign(bytes + kMaskHeaderSize, bytes + kMaskHeaderSize + count);
    return true;
}

bool ResourceManager::ParseScale(const std::wstring& text, int size, bool isX, float& out) {
    out = 1.0f;
    if (text.empty()) return true;
    bool overflow = false;
    const size_t percent = text.find(L'%');
    const size_t px = text.find(L"px");
    if (percent != std::wstring::npos) {
        const int value = ReadIntAt(text.substr(0, percent), 0, &overflow);
        // The original reader let the x factor's percentage wrap; it is refused like any other.
        if (value == 0 || overflow) return false;
        out = static_cast<float>(value) / 100.0f;
    } else if (px != std::wstring::npos) {
        const int value = ReadIntAt(text.substr(0, px), 0, &overflow);
        if (value == 0 || overflow || size <= 0) return false;
        out = static_cast<float>(value) / static_cast<float>(size);
    } else {
        float value = 0.0f;
        wchar_t extra = 0;
        if (std::swscanf(text.c_str(), L"%f%lc", &value, &extra) != 1) return false;
        out = value;
    }
    (void)isX;
    // A factor of zero or below (or one that is not a number) leaves the resizer nothing to make.
    return out > 0.0f && out == out && out < 1e6f;
}

// ---- Loading ----

bool ResourceManager::LoadResources(const std::wstring& group) {
    m_errorText.clear();
    m_failed = false;
    StartLoadResources(group);
    while (LoadNextResource()) {
    }
    if (m_failed) return false;
    m_loadedGroups.insert(group);
    return true;
}

void ResourceManager::StartLoadResources(const std::wstring& group) {
    m_errorText.clear();
    m_failed = false;
    m_currentGroupName = group;
    m_currentGroup = &m_groups[group];
    m_loadCursor = m_currentGroup->begin();
}

bool ResourceManager::LoadNextResource() {
    if (m_failed || !m_currentGroup) return false;
    while (m_loadCursor != m_currentGroup->end()) {
        BaseRes* res = *m_loadCursor;
        ++m_loadCursor;
        if (res->fromProgram) continue;
        switch (res->type) {
        case kResourceImage: {
            auto* image = static_cast<ImageRes*>(res);
            if (image->image.Get()) continue;
            return DoLoadImage(image);
        }
        case kResourceSound: {
            auto* sound = static_cast<SoundRes*>(res);
            if (sound->sampleId != -1) continue;
            return DoLoadSound(sound);
        }
        case kResourceMusic: {
            auto* music = static_cast<MusicRes*>(res);
            if (music->streamId != -1) continue;
            return DoLoadMusic(music);
        }
        case kResourceFont: {
            auto* font = static_cast<FontRes*>(res);
            if (font->font.Get()) continue;
            return DoLoadFont(font);
        }
        case kResourceMovie: {
            auto* movie = static_cast<MovieRes*>(res);
            if (movie->movie) continue;
            return DoLoadMovie(movie);
        }
        case kResourceAnimation:
            return true;
        default:
            continue;
        }
    }
    return false;
}

void ResourceManager::ResourceLoaded(BaseRes* res) {
    (void)res;
}

bool ResourceManager::DoLoadImage(ImageRes* res) {
    bool isNew = false;
    TideImage::SetLoadLowQuality(res->lowQuality);
    if (ImageManager* cache = AppServices::GetImageCache()) {
        cache->GetImage(res->path, res->variant, res->useAlpha, res->image, &isNew);
    } else {
        // Without the application's cache (tools, tests) the record owns its image alone.
        res->image.SetDirect(ImageManager::CreateImageFromFile(res->path, res->useAlpha), true);
        isNew = true;
    }
    TideImage::SetLoadLowQuality(false);
    TideImage* image = res->image.Get();
    if (!image) {
        res->image.Release();
        return Fail(L"Failed to load image: " + res->path);
    }
    if (isNew) {
        if (!res->alphaImagePath.empty() && !LoadAlphaImage(res)) return false;
        if (!res->alphaGridPath.empty() && !LoadAlphaGridImage(res)) return false;
    }
    image->BitsChanged();
    image->SetPurgeBits(res->purgeBits);
    if (res->anim.type != ImageAnimInfo::kNone) image->SetAnimInfo(res->anim);
    image->SetNumRows(res->rows);
    image->SetNumCols(res->columns);
    image->SetNumCels(res->celCount);
    if (res->nearestFilter) image->SetNearestFilter(true);
    if (res->wrapMode != 0) image->SetWrapMode(res->wrapMode);

    // The scale is read before any pixel changes, against the size the image will have after its
    // rotation, so that a bad scale leaves the shared image as it was.
    int width = image->GetWidth();
    int height = image->GetHeight();
    if (res->rotation == 90 || res->rotation == 270) std::swap(width, height);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    if (!ParseScale(res->scaleXText, width, true, scaleX)) {
        return Fail(L"Tide::ResourceManager::DoLoadImage : ERROR : Scale X out of range: " + res->id);
    }
    if (!ParseScale(res->scaleYText, height, false, scaleY)) {
        return Fail(L"Tide::ResourceManager::DoLoadImage : ERROR : Scale Y out of range: " + res->id);
    }

    // The edits change the cached pixels themselves; they are made once per cached image and set
    // of edits, however many records share the image and however often their group loads.
    std::wstring edits;
    if (res->colorize[0] != -1) {
        edits += StrFormatW(L"colorize %d,%d,%d,%d;", res->colorize[0], res->colorize[1], res->colorize[2],
                            res->colorize[3]);
    }
    if (res->rotation != 0) edits += StrFormatW(L"rotation %d;", res->rotation);
    if (res->mirrorX) edits += L"mirrorx;";
    if (res->mirrorY) edits += L"mirrory;";
    if (res->hue != 0) edits += StrFormatW(L"hue %d;", res->hue);
    if (scaleX != 1.0f || scaleY != 1.0f)
        edits += L"scale " + res->scaleXText + L"," + res->scaleYText + L";";
    if (!edits.empty() && !image->HasAppliedEdits(edits)) {
        if (res->colorize[0] != -1) {
            ImageManager::ColorizeImage(
                Color{res->colorize[0], res->colorize[1], res->colorize[2], res->colorize[3]}, image);
        }
        if (res->rotation != 0) ImageManager::RotateImage(image, res->rotation);
        if (res->mirrorX) ImageManager::MirrorImageX(image);
        if (res->mirrorY) ImageManager::MirrorImageY(image);
        if (res->hue != 0) ImageManager::ShiftImageHue(image, res->hue);
        if (scaleX != 1.0f || scaleY != 1.0f) ImageManager::ScaleImage(image, scaleX, scaleY);
        image->AddAppliedEdits(edits);
    }
    ResourceLoaded(res);
    return true;
}

namespace {

// The alpha value an alpha picture gives: its blue byte (a grey picture has the same in all three).
uint32_t AlphaOf(uint32_t pixel) {
    return (pixel >> 16) & 0xFF;
}

uint32_t WithAlpha(uint32_t pixel, uint32_t alpha) {
    return (pixel & 0x00FFFFFFu) | (alpha << 24);
}

} // namespace

bool ResourceManager::LoadAlphaImage(ImageRes* res) {
    std::unique_ptr<TideImage> alpha(ImageManager::CreateImageFromFile(res->alphaImagePath, true));
    if (!alpha) return Fail(L"Failed to load alpha image: " + res->alphaImagePath);
    TideImage* image = res->image.Get();
    if (alpha->GetWidth() != image->GetWidth() || alpha->GetHeight() != image->GetHeight()) {
        return Fail(L"Tide::ResourceManager::LoadAlphaImage : ERROR : AlphaImage size mismatch between " +
                    res->path + L" and " + res->alphaImagePath);
    }
    uint32_t* bits = image->GetBits();
    const uint32_t* alphaBits = alpha->GetBits();
    if (!bits || !alphaBits) return Fail(L"Failed to load alpha image: " + res->alphaImagePath);
    const size_t count = size_t(image->GetWidth()) * size_t(image->GetHeight());
    for (size_t i = 0; i < count; ++i)
        bits[i] = WithAlpha(bits[i], AlphaOf(alphaBits[i]));
    image->BitsChanged();
    return true;
}

bool ResourceManager::LoadAlphaGridImage(ImageRes* res) {
    std::unique_ptr<TideImage> grid(ImageManager::CreateImageFromFile(res->alphaGridPath, true));
    if (!grid) return Fail(L"Failed to load AlphaGridImage: " + res->alphaGridPath);
    TideImage* image = res->image.Get();
    const int width = image->GetWidth();
    const int celWidth = width / res->columns;
    const int celHeight = image->GetHeight() / res->rows;
    if (grid->GetWidth() != celWidth || grid->GetHeight() != celHeight) {
        return Fail(
            L"Tide::ResourceManager::LoadAlphaGridImage : ERROR : AlphaGridImage size mismatch between " +
            res->path + L" and " + res->alphaGridPath);
    }
    uint32_t* bits = image->GetBits();
    const uint32_t* gridBits = grid->GetBits();
    if (!bits || !gridBits) return Fail(L"Failed to load AlphaGridImage: " + res->alphaGridPath);
    for (int row = 0; row < res->rows; ++row) {
        for (int column = 0; column < res->columns; ++column) {
            for (int y = 0; y < celHeight; ++y) {
                for (int x = 0; x < celWidth; ++x) {
                    uint32_t& pixel =
                        bits[size_t(row * celHeight + y) * size_t(width) + size_t(column * celWidth + x)];
                    pixel = WithAlpha(pixel, AlphaOf(gridBits[size_t(y) * size_t(celWidth) + size_t(x)]));
                }
            }
        }
    }
    image->BitsChanged();
    return true;
}

bool ResourceManager::DoLoadSound(SoundRes* res) {
    SoundManager* sounds = AppServices::GetSoundManager();
    const int id = sounds ? sounds->AutoLoadSample(res->path, res->volume) : -1;
    if (id == -1) return Fail(L"Failed to load sound: " + res->path);
    res->sampleId = id;
    ResourceLoaded(res);
    return true;
}

bool ResourceManager::DoLoadMusic(MusicRes* res) {
    MusicManager* music = AppServices::GetMusicManager();
    const int id = music ? music->AutoLoadStream(res->path, res->forceLoad) : -1;
    if (id == -1) return Fail(L"Failed to load stream: " + res->path);
    music->SetStreamVolume(id, res->volume);
    res->streamId = id;
    ResourceLoaded(res);
    return true;
}

bool ResourceManager::DoLoadFont(FontRes* res) {
    TideImage::SetLoadLowQuality(res->lowQuality);
    if (FontManager* cache = AppServices::GetFontCache()) {
        cache->GetFont(res->path, res->variant, res->font);
    } else {
        res->font.SetDirect(FontManager::CreateFont(res->path), true);
    }
    TideImage::SetLoadLowQuality(false);
    TideFont* font = res->font.Get();
    if (!font) {
        res->font.Release();
        return Fail(L"Failed to load font: " + res->path);
    }
    if (res->trueType) font->SetPointSize(res->size);
    ResourceLoaded(res);
    return true;
}

bool ResourceManager::DoLoadMovie(MovieRes* res) {
    auto* movie = new TideMovie;
    if (!movie->OpenFile(res->path, res->preload, std::wstring(), false)) {
        delete movie;
        return Fail(L"Tide::ResourceManager::DoLoadMovie : ERROR : Failed to load Movie: " + res->path);
    }
    res->movie = movie;
    ResourceLoaded(res);
    return true;
}

// ---- Access ----

namespace {

template <class Res> Res* Find(const ResourceManager::ResMap& map, const std::wstring& id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : static_cast<Res*>(it->second);
}

} // namespace

ResourceManager::ImageRes* ResourceManager::GetImageRes(const std::wstring& id) const {
    return Find<ImageRes>(m_images, id);
}
ResourceManager::SoundRes* ResourceManager::GetSoundRes(const std::wstring& id) const {
    return Find<SoundRes>(m_sounds, id);
}
ResourceManager::MusicRes* ResourceManager::GetMusicRes(const std::wstring& id) const {
    return Find<MusicRes>(m_music, id);
}
ResourceManager::FontRes* ResourceManager::GetFontRes(const std::wstring& id) const {
    return Find<FontRes>(m_fonts, id);
}
ResourceManager::MovieRes* ResourceManager::GetMovieRes(const std::wstring& id) const {
    return Find<MovieRes>(m_movies, id);
}
ResourceManager::AnimationRes* ResourceManager::GetAnimationRes(const std::wstring& id) const {
    return Find<AnimationRes>(m_animations, id);
}
ResourceManager::AtlasCellRes* ResourceManager::GetAtlasCellRes(const std::wstring& id) const {
    return Find<AtlasCellRes>(m_atlasCells, id);
}

const ResourceManager::ResourceGroup* ResourceManager::GetGroup(const std::wstring& group) const {
    auto it = m_groups.find(group);
    return it == m_groups.end() ? nullptr : &it->second;
}

SharedItemRef<TideImage> ResourceManager::GetImageThrow(const std::wstring& id) {
    ImageRes* res = GetImageRes(id);
    if (res && res->image.Get()) return res->image;
    Fail(L"Tide::ResourceManager::GetImageThrow : ERROR : Image resource not found: " + id);
    throw ResourceManagerException(m_errorText);
}

int ResourceManager::GetSoundThrow(const std::wstring& id) {
    SoundRes* res = GetSoundRes(id);
    if (res && res->sampleId != -1) return res->sampleId;
    Fail(L"Tide::ResourceManager::GetSoundThrow : ERROR : Sound resource not found: " + id);
    throw ResourceManagerException(m_errorText);
}

int ResourceManager::GetMusicThrow(const std::wstring& id) {
    MusicRes* res = GetMusicRes(id);
    if (res && res->streamId != -1) return res->streamId;
    Fail(L"Tide::ResourceManager::GetMusicThrow : ERROR : Music resource not found: " + id);
    throw ResourceManagerException(m_errorText);
}

SharedItemRef<TideFont> ResourceManager::GetFontThrow(const std::wstring& id) {
    FontRes* res = GetFontRes(id);
    if (res && res->font.Get()) return res->font;
    Fail(L"Tide::ResourceManager::GetFontThrow : ERROR : Font resource not found: " + id);
    throw ResourceManagerException(m_errorText);
}

TideMovie* ResourceManager::GetMovieThrow(const std::wstring& id) {
    MovieRes* res = GetMovieRes(id);
    if (res && res->movie) return res->movie;
    Fail(L"Tide::ResourceManager::GetMovieThrow : ERROR : Movie resource not found: " + id);
    throw ResourceManagerException(m_errorText);
}

SharedItemRef<TideImage> ResourceManager::GetImageLoadOnRender(const std::wstring& id,
                                                               std::vector<FPoint>* points) {
    ImageRes* res = GetImageRes(id);
    if (!res) return {};
    m_lastImageRes = res;
    if (!res->image.Get()) {
        if (res->fromProgram) return {};
        if (!DoLoadImage(res)) return {};
        if (points && points->empty()) *points = res->polygon;
        res->image.Get()->GetPicture();
        return res->image;
    }
    if (points && points->empty()) *points = res->polygon;
    return res->image;
}

SharedItemRef<TideFont> ResourceManager::GetFont(const std::wstring& id) {
    FontRes* res = GetFontRes(id);
    if (!res) return {};
    if (res->font.Get()) return res->font;
    if (res->fromProgram) return {};
    if (!DoLoadFont(res)) return {};
    return res->font;
}

SharedItemRef<TideImage> ResourceManager::GetImage(const std::wstring& id) {
    ImageRes* res = GetImageRes(id);
    if (!res || !res->image.Get()) return {};
    return res->image;
}

bool ResourceManager::PrepareDeferredImages() {
    for (auto& [id, base] : m_images) {
        auto* res = static_cast<ImageRes*>(base);
        TideImage* image = res->image.Get();
        if (image && !image->GetFilePath().empty()) image->GetPicture();
    }
    return true;
}

// ---- Groups and unloading ----

void ResourceManager::SetCurrentGroup(const std::wstring& group) {
    m_currentGroupName = group;
    m_currentGroup = &m_groups[group];
}

void ResourceManager::AddImageResInfoToCurrentResGroup(const std::wstring& id, const std::wstring& path) {
    auto* res = new ImageRes;
    res->id = id;
    res->path = path;
    res->group = m_currentGroupName;
    if (!m_images.emplace(id, res).second) {
        KMiscTools::messageBoxW(
            L"err", L"ResourceManager::AddImageResInfoToCurrentResGroup : ERROR : Resource already defined.");
    }
    if (!m_currentGroup) m_currentGroup = &m_groups[m_currentGroupName];
    m_currentGroup->push_back(res);
}

void ResourceManager::DeleteResources(const std::wstring& group) {
    DeleteResourceMap(m_images, group);
    DeleteResourceMap(m_sounds, group);
    DeleteResourceMap(m_music, group);
    DeleteResourceMap(m_fonts, group);
    DeleteResourceMap(m_movies, group);
    m_loadedGroups.erase(group);
}

void ResourceManager::DeleteResourceMap(ResMap& map, const std::wstring& group) {
    for (auto& [id, res] : map) {
        // Group names are one group whatever their letter case, here as in the manifests.
        if (!group.empty() && !EqualNoCase(res->group, group)) continue;
        if (res->type == kResourceImage && !static_cast<ImageRes*>(res)->atlasPath.empty())
            RemoveAtlasCells(res->id);
        res->DeleteResource();
    }
}

void ResourceManager::RemoveAtlasCells(const std::wstring& imageId) {
    for (auto it = m_atlasCells.begin(); it != m_atlasCells.end();) {
        auto* cell = static_cast<AtlasCellRes*>(it->second);
        if (cell->atlasImageId == imageId) {
            delete cell;
            it = m_atlasCells.erase(it);
        } else {
            ++it;
        }
    }
}

void ResourceManager::DeleteGroup(const std::wstring& group) {
    DeleteResources(group);
    m_currentGroup = &m_groups[group];
    for (BaseRes* res : *m_currentGroup) {
        if (res->fromProgram) continue;
        if (ResMap* map = MapOfType(res->type)) {
            // Only the map entry of this very record goes: a record defined from code under an id
            // that was taken is in the group but not in the map.
            auto it = map->find(res->id);
            if (it != map->end() && it->second == res) map->erase(it);
        }
        if (res == m_lastImageRes) m_lastImageRes = nullptr;
        res->DeleteResource();
        delete res;
    }
    m_groups.erase(group);
    m_currentGroup = nullptr;
}

std::wstring ResourceManager::GetResourceFolder() {
    return m_resourceFolder;
}

void ResourceManager::SetResourceFolder(const std::wstring& folder) {
    m_resourceFolder = RemoveTrailingSlashW(folder) + L"/";
}

bool ResourceManager::ParseFolderResources(const std::wstring& folder) {
    const std::wstring group = m_resourceFolder + RemoveTrailingSlashW(folder);
    m_forcedGroupName = group;
    m_defaultPath = group + L"/";
    const bool ok = ParseResourcesFile(group + L"/resources.xml");
    m_forcedGroupName.clear();
    m_defaultPath.clear();
    if (!ok) ShowError();
    return ok;
}

bool ResourceManager::LoadFolderResources(const std::wstring& folder) {
    m_failed = false;
    m_errorText.clear();
    if (!ParseFolderResources(folder)) return false;
    return LoadResources(m_resourceFolder + RemoveTrailingSlashW(folder));
}

bool ResourceManager::DeleteFolderResources(const std::wstring& folder) {
    DeleteGroup(m_resourceFolder + RemoveTrailingSlashW(folder));
    return true;
}

} // namespace Tide
