/*
 * Reads an XML resource manifest and turns its items into records that are entered in a map by id.
 * ParseResourcesFile opens the parser and checks the root tag, DoParseResources walks the
 * Resources sections, and ParseResources checks an item's attributes and hands it to the reader
 * for its kind. These steps share one parser, the current group and the default path and id
 * prefix, so items depend on what came before them. The helpers at the end read the text formats
 * for lists, polygons and scales, and the binary collision masks.
 */
#include "framework/ResourceManager.h"

#include "core/CommonHelpers.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "engine/KImage.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "framework/AtlasParser.h"
#include "platform/GamePath.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

// Reading resource manifests into records, and the value formats their attributes use.

namespace Tide {

namespace {

// The attributes each kind of item may carry; any other name is a designer's typo.
const std::set<std::wstring> kSetDefaultsAttributes = {L"path", L"idprefix"};
// Names must match exactly, upper and lower case included. CheckResourceAttributes runs before
// ParseImageResource, so an attribute newly read there has to be listed here too, or the manifest
// is refused before the reader sees it.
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

// Both ends are allowed. A volume outside them fails the manifest; it is not clamped.
constexpr int kMinVolume = 0;
constexpr int kMaxVolume = 100;
// Used when an animation has no fps attribute or one that does not read as a number.
constexpr float kDefaultFps = 15.0f;
// A mask file's two 32-bit sizes before its bytes.
constexpr size_t kMaskHeaderSize = 8;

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
    // A long long holds one digit more than an int can, so the range test comes after the
    // multiplication. The limit is INT_MAX + 1 because "-2147483648" is a valid int; the same
    // digits without a sign are caught below, set `overflow` and give INT_MAX. Once `over` is set
    // the remaining digits are only skipped, so a long run of digits cannot overflow value itself.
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

// Drops the overflow flag, which the range checks of the callers can bear because values stop at
// the int limits. A volume of "4294967346" becomes INT_MAX and is refused, where a wrapped value
// would have been 50 and passed.
int ReadInt(const std::wstring& text) {
    return ReadIntAt(text, 0);
}

// A missing attribute reads as empty text, the same as one written empty. Where that difference
// matters, ask Has first.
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

// ---- Manifest reading ----

bool ResourceManager::ParseResourcesFile(const std::wstring& fileName) {
    // The parser is a member because the section and item readers draw elements from it in turn.
    // It is reset on each way out, here or at the end of DoParseResources.
    m_parser = std::make_unique<XMLParser>();
    if (!m_parser->OpenFile(fileName)) {
        Fail(L"Tide::ResourceManager::ParseResourcesFile : ERROR : Resource file not found: " + fileName);
    }
    // Taken once so that no element is asked of a parser that has already failed, and so that the
    // message below can tell a failed opening from a file that has no start tag.
    const bool openFailed = m_parser->HasFailed();
    XMLElement element;
    bool found = false;
    // Whatever stands before the first start tag is skipped; that tag has to be the root.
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

// Expects the parser to stand just after the root's start tag. End tags, the root's own included,
// pass without action, and the loop ends when NextElement gives no more. That may mean the end of
// the file or an error, so the parser is asked for a failure afterwards.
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
                // A forced group name takes the place of the section's id, and the section may
                // then have no id at all.
                const std::wstring name =
                    !m_forcedGroupName.empty() ? m_forcedGroupName : AttributeOf(&element, L"id");
                if (name.empty()) {
                    Fail(L"Tide::ResourceManager::DoParseResources : ERROR : No id specified.");
                    break;
                }
                m_currentGroupName = name;
                // Indexing makes the group if it is new and finds it otherwise, so two sections
                // with one id fill the same group. A section without items still leaves an empty
                // group behind.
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
    // The result rests on the failure flag and not on how the loop ended, so an error that let
    // reading go on, such as a duplicate atlas cell, still makes the whole manifest fail.
    return !m_failed;
}

// Reads the items of one section and returns true at the section's end tag. The end tag of an item
// is consumed right after the item, so an end tag met by the loop itself can only close the
// section.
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
            // An item has to be empty: the very next element must be its own end tag. Text or a
            // nested tag inside it is an error.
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
    // The elements ran out before the section was closed. No message is given here;
    // DoParseResources reports the parser's error if there is one.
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
        // Animation has no list, so its attributes are not checked. Unknown tags pass as well, and
        // ParseResources refuses them by name right after.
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

// Changes only the defaults that are named and leaves the other as it was. Neither section reader
// resets them, so they carry over from one Resources section to the next until another SetDefaults
// replaces them.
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

// Fills the fields that items with a path share and registers the record. On false no container
// holds `res` and the caller must delete it. On true the map and the group both point to it, so a
// caller that fails later must leave it alone.
bool ResourceManager::ParseCommonResource(XMLElement* element, BaseRes* res, ResMap& map) {
    // Set again only for a repeated id, which lets a duplicate be told from the other failures.
    m_duplicateFound = false;
    const std::wstring path = AttributeOf(element, L"path");
    if (path.empty()) return Fail(L"Tide::ResourceManager::ParseCommonResource : ERROR : No path specified.");
    res->attributes = element->attributes;
    res->fromProgram = false;
    // A path that begins with '!' is kept as written, with neither the default folder nor lower
    // case applied. Only the exact text "!program" sets fromProgram.
    if (path[0] == L'!') {
        res->path = path;
        res->fromProgram = path == L"!program";
    } else {
        res->path = StringToLowerW(m_defaultPath + path);
    }
    // Done after lower-casing, so the language texts keep their own case. It also means "($L)"
    // works in an ordinary path, where it has become "($l)" by now, but not in a '!' path. Only
    // the first occurrence of each placeholder is replaced.
    ReplaceFirst(res->path, L"($lg)", m_languageGroupText);
    ReplaceFirst(res->path, L"($l)", m_languageText);

    if (Has(element, L"id")) {
        res->id = m_idPrefix + AttributeOf(element, L"id");
    } else {
        // The name comes from the finished path, so an id made this way has the path's lower case
        // and any language text in it. The prefix is added in either case.
        res->id = m_idPrefix + GetFileNameW(res->path, true);
    }
    res->group = m_currentGroupName;
    // emplace leaves an existing entry untouched, so the first item with an id stays and the later
    // one is refused.
    if (!map.emplace(res->id, res).second) {
        m_duplicateFound = true;
        return Fail(L"Tide::ResourceManager::ParseCommonResource : ERROR : Resource already defined.");
    }
    if (!m_currentGroup) m_currentGroup = &m_groups[m_currentGroupName];
    m_currentGroup->push_back(res);
    return true;
}

// Once ParseCommonResource succeeds the record is registered, so the failures further down return
// without deleting it. The attributes read here must also stand in kImageAttributes.
bool ResourceManager::ParseImageResource(XMLElement* element) {
    auto* res = new ImageRes;
    if (!ParseCommonResource(element, res, m_images)) {
        delete res;
        return false;
    }
    // For switches such as this one, nopurge, noalpha and mirrorx, presence alone counts. The
    // value is not read, so 16bit="0" turns it on as well.
    res->lowQuality = Has(element, L"16bit");
    if (Has(element, L"atlasXml")) {
        // Built from the default path as it stands, without the lower-casing that the image's own
        // path gets.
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
        // A separate alpha image or grid turns useAlpha off even without noalpha. This has to
        // follow the assignment from noalpha above, which would otherwise set it again.
        res->useAlpha = false;
    }
    if (Has(element, L"alphagrid")) {
        res->alphaGridPath = AttributeOf(element, L"alphagrid");
        res->useAlpha = false;
    }
    // A grid of no rows or columns would divide every cel size by zero; such an image is one cel
    // high or wide. A cel is at least a pixel, so a grid wider or higher than the largest picture
    // (or with more cels than it has pixels) describes no picture either: it is one cel too, and
    // the cel count, however many columns and rows the file names, stays within an int.
    auto gridCount = [&](const wchar_t* name) {
        if (!Has(element, name)) return 1;
        const std::wstring value = AttributeOf(element, name);
        const int count = ReadInt(value);
        if (count >= 1 && count <= KImage::kMaxSide) return count;
        logMessage(
            "Tide::ResourceManager::ParseImageResource : WARNING : Image %s: '%s' of %s is %s, 1 is used.",
            WStringToString(res->id).c_str(), WStringToString(value).c_str(), WStringToString(name).c_str(),
            count < 1 ? "below 1" : StrFormat("above %d", KImage::kMaxSide).c_str());
        return 1;
    };
    res->rows = gridCount(L"rows");
    res->columns = gridCount(L"cols");
    // The product is formed in 64 bits because it is tested before it is known to fit an int. The
    // plain int product for celCount relies on this test having passed.
    if (int64_t(res->rows) * res->columns > KImage::kMaxPixels) {
        logMessage(
            "Tide::ResourceManager::ParseImageResource : WARNING : Image %s: %d rows of %d columns are more "
            "cels than a picture holds, 1 x 1 is used.",
            WStringToString(res->id).c_str(), res->rows, res->columns);
        res->rows = 1;
        res->columns = 1;
    }
    res->celCount = res->rows * res->columns;
    // Replaces the cel count without touching the grid: 3 rows of 5 columns give 15 cels, and a
    // total of 13 makes it 13 while rows and columns stay 3 and 5.
    if (Has(element, L"total")) {
        const std::wstring value = AttributeOf(element, L"total");
        const int total = ReadInt(value);
        if (total >= 1 && total <= KImage::kMaxPixels) {
            res->celCount = total;
        } else {
            logMessage("Tide::ResourceManager::ParseImageResource : WARNING : Image %s: total '%s' lies "
                       "outside 1 .. %lld, the grid's %d is used.",
                       WStringToString(res->id).c_str(), WStringToString(value).c_str(),
                       static_cast<long long>(KImage::kMaxPixels), res->celCount);
        }
    }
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
    // Delays and frame lists are read only for an animated image; with "none" or no anim attribute
    // they are ignored. A missing framedelay keeps the record's own value, while a missing
    // begindelay or enddelay reads as 0.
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
        // Exactly four numbers from 0 to 255 are needed: "255,128,0,255" passes and "255,128,0"
        // fails. An empty place counts as 0, so "10,,20,30" passes as 10, 0, 20, 30.
        const bool inRange = values.size() == 4 && std::all_of(values.begin(), values.end(),
                                                               [](int v) { return v >= 0 && v <= 255; });
        if (!inRange)
            return Fail(L"Tide::ResourceManager::ParseImageResource : ERROR : Colorize color out of range.");
        std::copy(values.begin(), values.end(), res->colorize);
    }
    if (Has(element, L"rotation")) {
        const int rotation = ReadInt(AttributeOf(element, L"rotation"));
        // Zero is refused too; an image that is not turned simply has no rotation attribute.
        if (rotation != 90 && rotation != 180 && rotation != 270) {
            return Fail(L"Tide::ResourceManager::ParseImageResource : ERROR : Invalid rotation value.");
        }
        res->rotation = rotation;
    }
    res->mirrorX = Has(element, L"mirrorx");
    res->mirrorY = Has(element, L"mirrory");
    res->hue = Has(element, L"hue") ? ReadInt(AttributeOf(element, L"hue")) : 0;
    // Kept as text because a size in "px" becomes a factor only once the picture's size is known;
    // ParseScale does that conversion.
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
            // The record stays registered with its volume unchanged, so it must not be deleted
            // here.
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
    // The path is lower-cased again for this test because a path that begins with '!' and the
    // inserted language texts keep their case. Only ".ttf" needs a size, and for other fonts the
    // size attribute is not read into the record.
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

// Registers the record itself, since an animation has no path and ParseCommonResource would refuse
// it. A missing id leaves just the prefix as the id. As with the other kinds, the record is
// deleted only when the map refuses it.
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
    // Taken as written: the id prefix is not put before it, so imgname must give the image's full
    // id, prefix included.
    res->imageId = AttributeOf(element, L"imgname");
    if (res->imageId.empty()) return Fail(L"No imgname specified.");
    const std::wstring frames = AttributeOf(element, L"frames");
    if (frames.empty()) return Fail(L"No frames specified.");
    // False means the list was cut at the limit, not that it is unusable, so the animation goes on
    // with the frames it has.
    if (!ParseFrameList(frames, res->frames)) {
        logMessage("Tide::ResourceManager::ParseAnimationResource : WARNING : Animation %s: the frame list "
                   "holds more than %zu frames, the first %zu are used.",
                   WStringToString(res->id).c_str(), AnimationRes::kMaxFrames, AnimationRes::kMaxFrames);
    }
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

// Defines a record for each cell until an id is met that is already taken, in this atlas or an
// earlier one; what was defined before that stays. Cell ids get no prefix, and the records carry
// the group's name without being added to the group's list. A file that yields no cells still
// returns true.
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
            // The message needs the id after the record is gone, so it is copied first.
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
            // The result is not looked at: a mask that cannot be loaded leaves the cell with an
            // empty one and does not fail the manifest.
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

// Splits the text into numbers and markers, then expands them. "1-4,7^3" becomes 1, range, 4, 7,
// repeat, 3 and gives 1, 2, 3, 4, 7, 7, 7. A range may run downwards, so "4-1" gives 4, 3, 2, 1.
// Returns false when the frames exceed kMaxFrames, with the first ones kept in `out`.
bool ResourceManager::ParseFrameList(const std::wstring& text, std::vector<int32_t>& out) {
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
    // Asked before each frame is added, so that a short text naming a huge range or count stops at
    // the limit and does not fill memory.
    auto room = [&out] { return out.size() < AnimationRes::kMaxFrames; };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind == kNumber) {
            if (!room()) return false;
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
            // The numbers on both sides are added as frames of their own, so the marker adds only
            // what lies strictly between them. The long long counter lets the step away from `a`
            // pass the ends of the int range without overflowing.
            if (a < b) {
                for (long long v = static_cast<long long>(a) + 1; v < b; ++v) {
                    if (!room()) return false;
                    out.push_back(static_cast<int>(v));
                }
            } else {
                for (long long v = static_cast<long long>(a) - 1; v > b; --v) {
                    if (!room()) return false;
                    out.push_back(static_cast<int>(v));
                }
            }
        } else {
            // The number before the marker has already been added once, hence the start at 1. A
            // count of 1 or less adds nothing, and the frame still appears once.
            for (int n = 1; n < b; ++n) {
                if (!room()) return false;
                out.push_back(a);
            }
            ++i; // the count is not a frame
        }
    }
    return true;
}

// Reads numbers between commas and joins them in pairs as x and y. "0,0,10,0,10" gives (0, 0) and
// (10, 0) and returns false because the last number has no partner. Empty text reads as one zero,
// so it gives no points and false as well.
bool ResourceManager::ReadPolygonPairs(const std::wstring& text, std::vector<FPoint>& out) {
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
    return numbers.size() % 2 == 0;
}

void ResourceManager::ParsePolygon(const std::wstring& text, std::vector<FPoint>& out) {
    // An odd count brings up a message box but does not stop the manifest; the complete pairs stay
    // in `out`.
    if (!ReadPolygonPairs(text, out)) KMiscTools::messageBox("ee", "Dizainer Poc!!!Proverb Colisii");
}

// The file holds the width, the height and then one byte for each point, so a 4 x 3 mask needs 8 +
// 12 = 20 bytes; bytes beyond that are ignored. `out` is emptied first, so a failed load leaves no
// old mask behind.
bool ResourceManager::LoadCollisionMask(const std::string& path, CollisionMask& out) {
    out = CollisionMask();
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (!KResource::loadResource(path.c_str(), bytes, size)) return false;
    // Frees the loaded bytes on each return below.
    struct Guard {
        unsigned char* bytes;
        ~Guard() { delete[] bytes; }
    } guard{bytes};
    if (size < kMaskHeaderSize) {
        logMessage("Tide::ResourceManager::LoadCollisionMask : ERROR : Mask file shorter than its header: %s",
                   path.c_str());
        return false;
    }
    // The lowest byte comes first, whatever the machine's own order: 64, 1, 0, 0 reads as 64 + 256
    // = 320. The header test above must come first, since offsets 0 to 7 are read without further
    // checks.
    auto read32 = [&](size_t at) {
        return static_cast<int32_t>(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 |
                                    uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24);
    };
    const int32_t width = read32(0);
    const int32_t height = read32(4);
    // A size of zero or below is passed on with no bytes and counts as loaded, so a caller must
    // not take true to mean that there are points.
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

// Turns a scale text into a factor: "50%" gives 0.5, "64px" for a size of 128 gives 0.5, and a
// plain "1.5" is the factor itself. Empty text means 1. On false `out` may already hold the
// refused value, so the result must be checked before it is used.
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
        // The size is divided by only in this form, so only here must it be above zero.
        if (value == 0 || overflow || size <= 0) return false;
        out = static_cast<float>(value) / static_cast<float>(size);
    } else {
        float value = 0.0f;
        wchar_t extra = 0;
        // The extra character catches anything after the number: "1.5x" fills both fields, gives 2
        // and is refused. A result of 1 means the number stood alone.
        if (std::swscanf(text.c_str(), L"%f%lc", &value, &extra) != 1) return false;
        out = value;
    }
    (void)isX;
    // A factor of zero or below (or one that is not a number) leaves the resizer nothing to make.
    return out > 0.0f && out == out && out < 1e6f;
}

} // namespace Tide
