#pragma once
#include "core/FPoint.h"
#include "framework/SharedItemRef.h"
#include "framework/TideFont.h"
#include "framework/TideImage.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Tide {

class TideMovie;
class XMLElement;
class XMLParser;

// The kind of asset a resource record describes; stored in every record.
enum ResourceType : int32_t {
    kResourceImage = 0,
    kResourceSound = 1,
    kResourceMusic = 2,
    kResourceFont = 3,
    kResourceMovie = 4,
    kResourceAnimation = 5,
    kResourceAtlasCell = 6,
};

// Orders wide names with their ASCII letters folded to lower case: group names are one group
// whatever the case the manifests write them in.
struct NoCaseLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};

// The registry of every named asset of the game: images, sounds, music streams, fonts, movies,
// animations and atlas cells, defined by resource manifests in named groups, loaded a group at a
// time (at once or one item per call) and handed to sprites, text objects and scenes by id. The
// application owns one for the whole run; it owns every record. Main thread only.
//
// The caches and sound managers it loads through are the ones registered in AppServices.
class ResourceManager {
public:
    // A collision mask: one byte per point, column by column (the byte of column c, row r is at
    // c x height + r); a point is solid when its byte is above 10.
    struct CollisionMask {
        std::vector<uint8_t> bytes;
        int32_t width = 0;
        int32_t height = 0;
    };

    // The common part of every record.
    class BaseRes {
    public:
        virtual ~BaseRes() = default;
        // Frees the loaded data; the definition stays.
        virtual void DeleteResource() {}

        int32_t type = kResourceImage;
        std::wstring id;
        std::wstring group;
        std::wstring path;
        std::map<std::wstring, std::wstring> attributes;
        // The path is "!program": the program makes the data, nothing is read from a file.
        bool fromProgram = false;
    };

    class ImageRes : public BaseRes {
    public:
        ImageRes() { type = kResourceImage; }
        void DeleteResource() override;

        SharedItemRef<TideImage> image;
        std::wstring alphaImagePath;
        std::wstring alphaGridPath;
        std::wstring variant;
        bool useAlpha = true;
        bool purgeBits = true;
        bool nearestFilter = false;
        int32_t wrapMode = 0;
        int32_t rows = 1;
        int32_t columns = 1;
        int32_t celCount = 1;
        ImageAnimInfo anim;
        // Red, green, blue, alpha; all -1 when the image is not colorized.
        int32_t colorize[4] = {-1, -1, -1, -1};
        int32_t rotation = 0;
        bool mirrorX = false;
        bool mirrorY = false;
        int32_t hue = 0;
        std::wstring scaleXText;
        std::wstring scaleYText;
        std::vector<FPoint> polygon;
        CollisionMask mask;
        bool lowQuality = false;
        std::wstring atlasPath;
    };

    class SoundRes : public BaseRes {
    public:
        SoundRes() { type = kResourceSound; }
        void DeleteResource() override;

        int32_t sampleId = -1;
        int32_t volume = 100;
    };

    class MusicRes : public BaseRes {
    public:
        MusicRes() { type = kResourceMusic; }
        void DeleteResource() override;

        int32_t streamId = -1;
        int32_t volume = 100;
        bool forceLoad = false;
    };

    class FontRes : public BaseRes {
    public:
        FontRes() { type = kResourceFont; }
        void DeleteResource() override;

        SharedItemRef<TideFont> font;
        std::wstring variant;
        bool trueType = false;
        int32_t size = 0;
        bool lowQuality = false;
    };

    class MovieRes : public BaseRes {
    public:
        MovieRes() { type = kResourceMovie; }
        ~MovieRes() override;
        void DeleteResource() override;

        TideMovie* movie = nullptr; // owned
        bool preload = false;
    };

    class AnimationRes : public BaseRes {
    public:
        AnimationRes() { type = kResourceAnimation; }
        void DeleteResource() override { frames.clear(); }

        // The most frames a frame list holds: far more than any animation of the game plays (over an
        // hour at the usual 15 a second), and few enough that a range or a repeat in a damaged
        // manifest ("33333333-0", "7^2000000000") cannot ask for gigabytes.
        static constexpr size_t kMaxFrames = 65536;

        std::wstring imageId;
        std::vector<int32_t> frames;
        float fps = 15.0f;
        bool looped = false;
        bool randomStart = false;
    };

    // One named rectangle of an atlas image, in fractions of the image's size.
    class AtlasCellRes : public BaseRes {
    public:
        AtlasCellRes() { type = kResourceAtlasCell; }

        std::wstring atlasImageId;
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        std::wstring polygonText;
        CollisionMask mask;
    };

    using ResMap = std::map<std::wstring, BaseRes*>;
    using ResourceGroup = std::list<BaseRes*>;
    using GroupMap = std::map<std::wstring, ResourceGroup, NoCaseLess>;
    using GroupSet = std::set<std::wstring, NoCaseLess>;

    ResourceManager();
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // ---- Reading manifests ----
    virtual void ParseIntList(const std::wstring& text, std::vector<int32_t>& out);
    virtual bool ParseCommonResource(XMLElement* element, BaseRes* res, ResMap& map);
    virtual bool ParseImageResource(XMLElement* element);
    virtual bool ParseSoundResource(XMLElement* element);
    virtual bool ParseMusicResource(XMLElement* element);
    virtual bool ParseFontResource(XMLElement* element);
    virtual bool ParseMovieResource(XMLElement* element);
    virtual bool ParseAnimationResource(XMLElement* element);
    // Reads an atlas description and defines its cells for the image `imageId`; false only after
    // a cell id that is already defined.
    virtual bool ParseAtlasXml(const std::wstring& path, const std::wstring& imageId);
    virtual bool SetDefaults(XMLElement* element);
    virtual bool CheckResourceAttributes(XMLElement* element);
    virtual bool ParseResources();

    // ---- Loading ----
    virtual bool DoLoadImage(ImageRes* res);
    virtual bool DoLoadSound(SoundRes* res);
    virtual bool DoLoadMusic(MusicRes* res);
    virtual bool DoLoadFont(FontRes* res);
    virtual bool DoLoadMovie(MovieRes* res);
    // Unloads the group's data (every group with an empty name); the records stay defined.
    virtual void DeleteResources(const std::wstring& group);
    virtual void DeleteResourceMap(ResMap& map, const std::wstring& group);
    // Loads every item of the group; true when nothing failed.
    virtual bool LoadResources(const std::wstring& group);
    // Loads the group as LoadResources does, asking `stop` before each item: when it answers true the
    // load ends there (what was loaded stays loaded), the group is not counted as loaded, no error
    // is set, and this answers false. An empty `stop` never stops.
    bool LoadResourcesUntilStopped(const std::wstring& group, const std::function<bool()>& stop);
    // Prepares loading the group one item per LoadNextResource call.
    virtual void StartLoadResources(const std::wstring& group);
    // Loads the next item; false at the end of the group or after an error (HasFailed tells).
    virtual bool LoadNextResource();
    virtual void ResourceLoaded(BaseRes* res);

    // ---- Throwing accessors: ResourceManagerException when the id is unknown or not loaded ----
    virtual SharedItemRef<TideImage> GetImageThrow(const std::wstring& id);
    virtual int GetSoundThrow(const std::wstring& id);
    virtual int GetMusicThrow(const std::wstring& id);
    virtual SharedItemRef<TideFont> GetFontThrow(const std::wstring& id);
    virtual TideMovie* GetMovieThrow(const std::wstring& id);

    // ---- Groups ----
    virtual void SetCurrentGroup(const std::wstring& group);
    // Defines an image record from code (path used as given) in the current group.
    virtual void AddImageResInfoToCurrentResGroup(const std::wstring& id, const std::wstring& path);
    // Unloads the group and forgets its records (program-made ones stay in their maps).
    virtual void DeleteGroup(const std::wstring& group);
    virtual std::wstring GetResourceFolder();
    virtual void SetResourceFolder(const std::wstring& folder);
    // Reads resource folder + folder + "/resources.xml" into the group named by that folder.
    virtual bool ParseFolderResources(const std::wstring& folder);
    virtual bool LoadFolderResources(const std::wstring& folder);
    virtual bool DeleteFolderResources(const std::wstring& folder);

    // Reads one manifest into the maps and groups; false after any error (GetErrorText).
    bool ParseResourcesFile(const std::wstring& fileName);
    std::wstring GetErrorText() const { return m_errorText; }

    // ---- Non-throwing access ----
    // The image of `id`, loaded now when it is not; empty when unknown or not loadable. Remembers
    // the record (GetLastImageRes). An empty `points` list receives the record's polygon.
    SharedItemRef<TideImage> GetImageLoadOnRender(const std::wstring& id, std::vector<FPoint>* points);
    // The font of `id`, loaded now when it is not; empty when unknown or not loadable.
    SharedItemRef<TideFont> GetFont(const std::wstring& id);
    // The loaded image of `id` without loading; empty when unknown or not loaded.
    SharedItemRef<TideImage> GetImage(const std::wstring& id);
    // Makes the engine picture of every loaded file image now, so that drawing uploads nothing.
    bool PrepareDeferredImages();

    // ---- Plain lookups: the record of an id, or null ----
    ImageRes* GetImageRes(const std::wstring& id) const;
    SoundRes* GetSoundRes(const std::wstring& id) const;
    MusicRes* GetMusicRes(const std::wstring& id) const;
    FontRes* GetFontRes(const std::wstring& id) const;
    MovieRes* GetMovieRes(const std::wstring& id) const;
    AnimationRes* GetAnimationRes(const std::wstring& id) const;
    AtlasCellRes* GetAtlasCellRes(const std::wstring& id) const;
    // The record of the last GetImageLoadOnRender lookup (null before the first).
    ImageRes* GetLastImageRes() const { return m_lastImageRes; }
    // The records of a group in declaration order; null when no such group exists.
    const ResourceGroup* GetGroup(const std::wstring& group) const;

    // ---- State the application's step-wise loader reads and changes ----
    bool HasFailed() const { return m_failed; }
    void SetFailed(bool failed) { m_failed = failed; }
    GroupSet& GetLoadedGroups() { return m_loadedGroups; }
    bool IsGroupLoaded(const std::wstring& group) const { return m_loadedGroups.count(group) != 0; }
    bool GetLoadOnRender() const { return m_loadOnRender; }
    void SetLoadOnRender(bool on) { m_loadOnRender = on; }
    bool GetHiRes() const { return m_hiRes; }
    const std::wstring& GetCurrentGroupName() const { return m_currentGroupName; }
    const std::wstring& GetDefaultPath() const { return m_defaultPath; }
    const std::wstring& GetIdPrefix() const { return m_idPrefix; }

    // ---- Value formats of the manifest (public for their tests) ----
    // "0-3", "5-2", "7^3,2"... into frame numbers. False when the list holds more than
    // AnimationRes::kMaxFrames: `out` then keeps the first kMaxFrames of them.
    static bool ParseFrameList(const std::wstring& text, std::vector<int32_t>& out);
    // "x,y,x,y..." into points; an odd count drops the last number (and says so in a box).
    static void ParsePolygon(const std::wstring& text, std::vector<FPoint>& out);
    // The pairs (x, y) of a comma-separated list of numbers; false when the count is odd (the
    // pairs before the lone number are kept). Each reader tells the designer with its own box.
    static bool ReadPolygonPairs(const std::wstring& text, std::vector<FPoint>& out);
    // Reads a mask file; false (and an empty mask) when it cannot be opened or is damaged.
    static bool LoadCollisionMask(const std::string& path, CollisionMask& out);
    // The scale factor of a "scalex"/"scaley" text for an image `size` pixels wide or high;
    // false when the text is not a usable factor.
    static bool ParseScale(const std::wstring& text, int size, bool isX, float& out);

protected:
    // Records the first error since the last reset; always false.
    bool Fail(const std::wstring& message);
    bool DoParseResources();
    void ShowError();
    bool LoadAlphaImage(ImageRes* res);
    bool LoadAlphaGridImage(ImageRes* res);
    void RemoveAtlasCells(const std::wstring& imageId);
    ResMap* MapOfType(int32_t type);

    bool m_loadOnRender = false;
    GroupSet m_loadedGroups;
    ResMap m_images;
    ResMap m_sounds;
    ResMap m_music;
    ResMap m_fonts;
    ResMap m_movies;
    ResMap m_animations;
    ResMap m_atlasCells;
    bool m_hiRes = false;
    std::wstring m_languageText;
    std::wstring m_languageGroupText;
    GroupMap m_groups;
    std::wstring m_currentGroupName;
    std::wstring m_forcedGroupName;
    std::wstring m_resourceFolder;
    ResourceGroup* m_currentGroup = nullptr;
    ResourceGroup::iterator m_loadCursor;
    std::unique_ptr<XMLParser> m_parser;
    std::wstring m_errorText;
    bool m_failed = false;
    std::wstring m_defaultPath;
    std::wstring m_idPrefix;
    bool m_allowMissingProgramResources = false;
    bool m_allowRedefinition = false;
    bool m_duplicateFound = false;
    ImageRes* m_lastImageRes = nullptr;
};

} // namespace Tide
