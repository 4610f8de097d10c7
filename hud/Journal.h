#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"
#include "hud/JournalAndMapBtn.h"
#include "hud/JournalMonolog.h"
#include "hud/ProfileIntValue.h"
#include "scenes/CutSceneMonologListener.h"

#include <string>
#include <utility>
#include <vector>

namespace Tide {

class QuenScene;
class SceneLightMap;
class TextML;
class VertexAnimObj;

// The open journal over a game scene: an overlay at a GUI level of the scene, not a scene. It shows
// the added notes two pages at a time (spreads) in the order they came, opens at the last spread with
// an unread note (else at the one last looked at), turns pages with its two corners, marks every note
// seen, and offers an exit and, once the map is unlocked, a way over to the map. Each page is built
// by BuildPage from the note's content (title, texts, picture, or a replay of a story movie). The
// journal button opens it at GUI level 1 with a 0.3 s fade, the map at level 2 without one; the
// opener has paused the scene. Closing fades it out, gives the scene its input back and removes it.
class Journal : public AnimSprite, public JournalAndMapBtnListener, public CutSceneMonologListener {
public:
    using Spread = std::pair<int, int>;
    class Turtle;
    class JournalMovie;

    // The page turner: clicks and hovers on the two corners.
    class PageMouseListener : public ObjMouseListener {
    public:
        explicit PageMouseListener(Journal* journal) : m_journal(journal) {}
        void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
        void OnMouseEnter(BaseGameObj* obj) override;
        void OnMouseLeave(BaseGameObj* obj) override;

    private:
        Journal* m_journal;
    };

    // Opens the map window over a scene; the map registers its own.
    using MapOpener = void (*)(QuenScene& scene);
    static void SetMapOpener(MapOpener opener);
    static MapOpener GetMapOpener();

    static constexpr int kCloseTimer = 0;
    static constexpr float kPageFadeTime = 0.3f;
    // Page origins of the left and right page; positions of page elements are given for the left.
    static constexpr float kLeftOriginX = 190.0f, kLeftOriginY = 56.0f;
    static constexpr float kRightOriginX = 630.0f, kRightOriginY = 36.0f;

    Journal(QuenScene* scene, int guiLevel, float fadeInTime);
    ~Journal() override;

    // ---- Spreads (pure rules) ----

    // The notes in pairs, an empty right page (60) after an odd count.
    static std::vector<Spread> MakeSpreads(const std::vector<int>& notes);
    // The last spread holding a new note, or -1.
    static int FindLastUnreadSpread(const std::vector<Spread>& spreads);

    // ---- Steps ----

    void BuildSpreads();
    // An index outside the spreads changes nothing.
    void ShowSpread(int index, bool suppressHover);
    void ClearPageObjects();
    void BringLightToFront();
    void OnTimer(int id) override;
    void OnOpenMap(JournalAndMapBtn* button) override;
    // The page turner's calls.
    void OnCornerClicked(BaseGameObj* corner);
    void OnCornerHovered(BaseGameObj* corner, bool hovered);

    // ---- Pages ----

    // Builds the page of `note` at the page origin; a note without a page (44, or outside 0..59)
    // builds nothing.
    void BuildPage(int note);
    TextML* AddPageTitle(const std::wstring& key);
    TextML* AddPageText(const std::wstring& key, float x, float y, float width, bool leftPage);
    TextML* AddPageTextObject(const std::wstring& text, float x, float y, float width, bool leftPage);
    AnimSprite* AddPageImage(const std::wstring& imageId, float x, float y, float width, float height,
                             bool leftPage);
    JournalMovie* AddPageMovie(const std::wstring& thumbnailId, float x, float y, float width, float height,
                               float movieX, float movieY, float movieWidth, float movieHeight,
                               const std::wstring& moviePath, const std::wstring& soundtrackPath,
                               const std::vector<MonologLine>& lines);
    // Everything the pages of all notes ask for: picture ids, string-table keys (titles, texts and
    // subtitle lines), movie files and soundtracks; the data tree must hold them.
    struct PageContentList {
        std::vector<std::wstring> images;
        std::vector<std::wstring> texts;
        std::vector<std::wstring> movies;
        std::vector<std::wstring> soundtracks;
    };
    static PageContentList ListPageContent();
    // Where a page element at (x, y) goes: left-page coordinates move with the page origin.
    FPoint PagePoint(float x, float y, bool leftPage) const;

    // ---- State ----

    QuenScene* GetQuenScene() const { return m_quenScene; }
    int GetGuiLevel() const { return m_guiLevel; }
    int GetCurrentSpread() const { return m_currentSpread.Get(); }
    const std::vector<Spread>& GetSpreads() const { return m_spreads; }
    const std::vector<BaseGameObj*>& GetPageObjects() const { return m_pageObjects; }
    float GetFadeTime() const { return m_fadeTime; }
    AnimSprite* GetLeftCorner() const { return m_leftCorner; }
    AnimSprite* GetRightCorner() const { return m_rightCorner; }
    JournalAndMapBtn* GetMapButton() const { return m_mapButton; }
    JournalAndMapBtn* GetExitButton() const { return m_exitButton; }
    SceneLightMap* GetTotalLight() const { return m_totalLight; }
    Turtle* GetTurtle() const { return m_turtle; }
    bool IsClosing() const { return m_closing; }

private:
    void CreateButtons();
    void CreateCorners();
    void CreateDecor();
    AnimSprite* AddPart(const std::wstring& imageId, float x, float y, float width, float height);
    void SetButtonsMouse(bool enabled);

    VertexAnimObj* m_crab = nullptr;
    VertexAnimObj* m_bush = nullptr;
    Turtle* m_turtle = nullptr;
    ProfileIntValue m_currentSpread;
    std::vector<Spread> m_spreads;
    std::vector<BaseGameObj*> m_pageObjects;
    float m_fadeTime;
    float m_pageOriginX = 0.0f, m_pageOriginY = 0.0f;
    SceneLightMap* m_totalLight = nullptr;
    bool m_leftHovered = false, m_rightHovered = false;
    AnimSprite* m_leftCorner = nullptr;
    AnimSprite* m_rightCorner = nullptr;
    JournalAndMapBtn* m_mapButton = nullptr;
    JournalAndMapBtn* m_exitButton = nullptr;
    PageMouseListener m_pageListener;
    QuenScene* m_quenScene;
    int m_guiLevel;
    bool m_closing = false;
};

} // namespace Tide
