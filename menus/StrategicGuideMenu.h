#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"
#include "framework/TextML.h"
#include "hud/Journal.h"
#include "hud/ProfileIntValue.h"
#include "menus/ListenerBaseButton.h"

#include <list>
#include <string>
#include <vector>

namespace Tide {

class QuenScene;
class TideImage;

// The strategy guide window, opened over the main menu or a game scene at GUI level 1: the
// illustrated walkthrough read at start-up, one page at a time. Page 0 is the table of contents,
// whose lines open the first page of each chapter; the other pages show a title, screenshots that
// enlarge on a click, text lines and a page number. The arrows page back and forth, the contents
// button goes to page 0 and the exit button closes the window. The page shown is kept in the profile
// ("SG_PAGE") and shown again next time; a kept page past the last one shows the last. While open,
// the scene's own input is off. The window removes itself after closing; the opener keeps no pointer.
class StrategicGuideMenu : public AnimSprite, public ListenerBaseButton {
public:
    static constexpr int kGuiLevel = 1;
    static constexpr const wchar_t* kPageKey = L"SG_PAGE";

    // One page as the window shows it.
    struct DisplayPage {
        std::wstring title;
        std::vector<std::wstring> lines;
        std::vector<std::wstring> images;
    };

    // An invisible hot area whose glow shows while the pointer is over it.
    class MenuBtn : public AnimSprite, public ObjMouseListener {
    public:
        MenuBtn(QuenScene* scene, StrategicGuideMenu* owner, const std::string& glowImage, float x, float y);
        void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
        void OnMouseEnter(BaseGameObj* obj) override;
        void OnMouseLeave(BaseGameObj* obj) override;

    protected:
        StrategicGuideMenu* m_owner;
    };
    class ExitBtn : public MenuBtn {
    public:
        ExitBtn(QuenScene* scene, StrategicGuideMenu* owner);
        void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    };

    // A text line of a page; a contents line links to a page.
    class TextHyperLink : public TextML, public ObjMouseListener {
    public:
        TextHyperLink(QuenScene* scene, StrategicGuideMenu* owner, const std::wstring& text, bool link,
                      float textLimit, int lineIndex);
        void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
        void OnMouseEnter(BaseGameObj* obj) override;
        void OnMouseLeave(BaseGameObj* obj) override;
        int GetLinkPage() const { return m_linkPage; }

    private:
        StrategicGuideMenu* m_owner;
        int m_linkPage = -1;
    };

    // A screenshot that owns its picture; a click enlarges it over a full-screen catcher, a click on
    // the catcher puts it back.
    class SpriteWithDeletingRes : public AnimSprite, public ObjMouseListener {
    public:
        SpriteWithDeletingRes(QuenScene* scene, StrategicGuideMenu* owner, const std::wstring& fileName);
        ~SpriteWithDeletingRes() override;
        void OnTimer(int id) override;
        void OnRemovedFromScene() override;
        void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
        void OnMouseEnter(BaseGameObj* obj) override;
        void OnMouseLeave(BaseGameObj* obj) override;
        BaseGameObj* GetCatcher() const { return m_catcher; }
        bool IsEnlarged() const { return m_enlarged; }

    private:
        QuenScene* m_quenScene;
        TideImage* m_picture = nullptr;
        BaseGameObj* m_catcher = nullptr;
        float m_homeX = 0.0f, m_homeY = 0.0f;
        bool m_enlarged = false;
    };

    // The listener of the two page arrows.
    class PageListener : public ObjMouseListener {
    public:
        explicit PageListener(StrategicGuideMenu* owner) : m_owner(owner) {}
        void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
        void OnMouseEnter(BaseGameObj* obj) override;
        void OnMouseLeave(BaseGameObj* obj) override;

    private:
        StrategicGuideMenu* m_owner;
    };

    explicit StrategicGuideMenu(QuenScene* scene);

    // Shows display page `index` (clamped to the pages there are) and keeps it in the profile.
    void ShowPage(int index);
    // The contents button: page 0.
    void OnButtonClick(BaseGameObj* obj) override;
    void Close();

    // Makes the HUD's strategy-guide button open this window over the scene it is in.
    static void RegisterHudOpener();

    // The display pages of the guide of the run: the contents, then every page of every chapter.
    static std::vector<DisplayPage> BuildDisplayPages();

    int GetPage() const { return m_page.Get(); }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    const std::list<BaseGameObj*>& GetPageObjects() const { return m_pageObjects; }
    AnimSprite* GetLeftArrow() const { return m_leftArrow; }
    AnimSprite* GetRightArrow() const { return m_rightArrow; }
    AnimSprite* GetLeftLight() const { return m_leftLight; }
    AnimSprite* GetRightLight() const { return m_rightLight; }
    MenuBtn* GetContentsButton() const { return m_contentsBtn; }
    ExitBtn* GetExitButton() const { return m_exitBtn; }
    bool IsClosing() const { return m_closing; }

    // Layout of the page being built.
    float m_nextTextX = 560.054f, m_nextTextY = 150.0f;
    float m_nextShotX = 954.783f, m_nextShotY = 189.322f;

private:
    void ResetLayout();

    QuenScene* m_quenScene;
    ExitBtn* m_exitBtn = nullptr;
    MenuBtn* m_contentsBtn = nullptr;
    std::list<BaseGameObj*> m_pageObjects;
    std::vector<DisplayPage> m_pages;
    PageListener m_pageListener;
    AnimSprite* m_leftLight = nullptr;
    AnimSprite* m_rightLight = nullptr;
    AnimSprite* m_leftNotPushed = nullptr;
    AnimSprite* m_leftArrow = nullptr;
    AnimSprite* m_rightNotPushed = nullptr;
    AnimSprite* m_rightArrow = nullptr;
    ProfileIntValue m_page;
    Journal::Turtle* m_turtle = nullptr;
    bool m_closing = false;
};

} // namespace Tide
