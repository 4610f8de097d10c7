/*
 * Shows the strategy guide as a paged window over a scene whose input is off until the window
 * closes. The constructor flattens the guide into display pages with the contents at index 0,
 * builds the frame, arrows and decoration, and then calls ShowPage. Arrows, contents button and
 * contents links all change pages through ShowPage, which removes the old page's objects and makes
 * new ones. Screenshots and text lines place themselves at a layout position kept in the window
 * and move it on, so the order in which they are made decides where they stand.
 */
#include "menus/StrategicGuideMenu.h"

#include "engine/KLog.h"
#include "framework/ImageManager.h"
#include "framework/SoundEffectTable.h"
#include "framework/TideImage.h"
#include "hud/HidenCompleteWindow.h"
#include "hud/HintPanelBtnStrategicGuide.h"
#include "hud/JournalTurtle.h"
#include "hud/SetSceneInputEnabled.h"
#include "menus/LoadStrategyGuide.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneLightMap.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

#include <algorithm>

namespace Tide {

namespace {

constexpr float kGuideFade = 0.2f;
constexpr float kShotWidth = 172.8f, kShotHeight = 97.47f;
// Larger than the height of 97.47, which leaves a gap of about 8.5 units between two screenshots.
constexpr float kShotStep = 106.0f;
constexpr float kZoomTime = 0.3f;
constexpr int kZoomEase = 0;
constexpr int kCatcherTimer = 0;

bool HasVertexAnimation(const std::wstring& name) {
    VertexAnimationManager* manager = VertexAnimationManager::GetInstance();
    return manager != nullptr && manager->GetAnimation(name) != nullptr;
}

// The second press of a double click has a count of 2 and is turned down, so a quick double click
// acts once.
bool IsLeftSingleClick(int button, int clicks) {
    return button == 0 && clicks == 1;
}

// Keeps the low byte of each character, which is right for plain ASCII file names; other
// characters would come out changed.
std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out += static_cast<char>(c);
    return out;
}

// No pointer is kept: the window adds itself to the scene and removes itself when it closes.
void OpenGuideOver(QuenScene& scene) {
    new StrategicGuideMenu(&scene);
}

} // namespace

// ---- Hot areas ----

StrategicGuideMenu::MenuBtn::MenuBtn(QuenScene* scene, StrategicGuideMenu* owner,
                                     const std::string& glowImage, float x, float y)
    : AnimSprite(scene), m_owner(owner) {
    SetImage(glowImage, 0);
    Place(0, x, y, 182.0f, 82.0f);
    scene->AddToRender(this, kGuiLevel);
    // The picture is only the glow of a button painted on the background. It is hidden at first,
    // yet still takes the mouse, since OnMouseEnter is what shows it.
    SetVisible(false);
    SetMouseListener(this);
    // The owner must already be placed, as its position decides the local point that keeps the
    // button at (x, y).
    const FPoint at = owner->WorldToLocal(x, y);
    AttachTo(owner, false, false, false, true, at.x, at.y);
}

void StrategicGuideMenu::MenuBtn::OnMouseEnter(BaseGameObj*) {
    SetVisible(true);
    PlaySound("misc/cursor");
}

void StrategicGuideMenu::MenuBtn::OnMouseLeave(BaseGameObj*) {
    SetVisible(false);
}

void StrategicGuideMenu::MenuBtn::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (!IsLeftSingleClick(button, clicks)) return;
    PlaySound("misc/click");
    // Puts the glow out with the click instead of waiting for the pointer to leave.
    SetVisible(false);
    m_owner->OnButtonClick(this);
}

StrategicGuideMenu::ExitBtn::ExitBtn(QuenScene* scene, StrategicGuideMenu* owner)
    : MenuBtn(scene, owner, "IMAGE_CE-GUI-Strategy-Guide_exit_lm2", 497.0f, 718.0f) {}

void StrategicGuideMenu::ExitBtn::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (!IsLeftSingleClick(button, clicks)) return;
    // Replaces the click of the base class, so OnButtonClick is not called. The button goes dead
    // first, which keeps further clicks away during the fade-out.
    SetMouseEnabled(false);
    PlaySound("misc/click");
    m_owner->Close();
}

// ---- Text lines ----

StrategicGuideMenu::TextHyperLink::TextHyperLink(QuenScene* scene, StrategicGuideMenu* owner,
                                                 const std::wstring& text, bool link, float textLimit,
                                                 int lineIndex)
    : TextML(scene), m_owner(owner) {
    scene->AddToRender(this, kGuiLevel);
    // Beside the screenshots, or wider and further left below them.
    const bool beside = owner->m_nextTextY < textLimit;
    // Only the top of the line decides: a line that starts above the limit keeps the narrow width
    // down to its end, even when it runs past the screenshots.
    const float width = beside ? 605.805f : 784.665f;
    const float x = beside ? owner->m_nextTextX : 649.484f;
    SetSize(width, 10.0f);
    ApplyBrownTitleStyle(this);
    SetFontSize(17.0f);
    SetLineSpacingFactor(1.2f);
    SetAlignment(0);
    SetText(text);
    SetPosition(x, owner->m_nextTextY);
    if (link) {
        SetAlignment(1);
        // A contents line past the last chapter leads to the last page.
        const int last = std::max(0, owner->GetPageCount() - 1);
        // Page 0 is the contents, so the guide's own page index moves up by one: a chapter whose
        // first page is 4 opens display page 5.
        m_linkPage = std::min(GetFirstPageOfChapter(lineIndex) + 1, last);
        // Only links get a listener; ordinary lines never react to the mouse.
        SetMouseListener(this);
        SetFontSize(20.0f);
        SetSize(400.0f, 10.0f);
        // The height can be measured only after the font size and width are set. The box then
        // covers the whole wrapped block, so every line of a long link can be clicked.
        SetSize(400.0f, GetBlockHeight());
        // Links stand 80 units below the layout position. The offset is not added to the position
        // itself, so it shifts the whole list once and does not grow from line to line.
        SetPosition(640.0f, owner->m_nextTextY + 80.0f);
    }
    // Comes last, because the font size and width chosen above decide the block's height. The next
    // line starts 5 units below this one.
    owner->m_nextTextY += GetBlockHeight() + 5.0f;
}

void StrategicGuideMenu::TextHyperLink::OnMouseEnter(BaseGameObj*) {
    SetHighlight(true);
}

void StrategicGuideMenu::TextHyperLink::OnMouseLeave(BaseGameObj*) {
    SetHighlight(false);
}

void StrategicGuideMenu::TextHyperLink::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (!IsLeftSingleClick(button, clicks) || m_linkPage < 0) return;
    // ShowPage removes the current page's objects, this line among them, so nothing may use the
    // object after this call.
    m_owner->ShowPage(m_linkPage);
}

// ---- Screenshots ----

StrategicGuideMenu::SpriteWithDeletingRes::SpriteWithDeletingRes(QuenScene* scene, StrategicGuideMenu* owner,
                                                                 const std::wstring& fileName)
    : AnimSprite(scene), m_quenScene(scene) {
    // Loaded from a file for this sprite alone, which therefore has to free it.
    m_picture = ImageManager::CreateImageFromNarrowPath("Res/guide/screens/" + Narrow(fileName));
    if (m_picture == nullptr) {
        // A failed load is only logged. The sprite is still built and takes its place in the
        // column, so the rest of the page keeps its layout.
        logMessage("Tide::StrategicGuideMenu : ERROR : the screenshot %ls could not be loaded.",
                   fileName.c_str());
    } else {
        // The picture is the screenshot's own, not a resource.
        mImage = m_picture;
        mAtlasMode = false;
        mCelWidth = static_cast<float>(m_picture->GetWidth());
        mCelHeight = static_cast<float>(m_picture->GetHeight());
        mSrcX = mSrcY = 0.0f;
        mSrcWidth = mCelWidth;
        mSrcHeight = mCelHeight;
    }
    scene->AddToRender(this, kGuiLevel);
    // Remembered so that an enlarged screenshot can find its way back.
    m_homeX = owner->m_nextShotX;
    m_homeY = owner->m_nextShotY;
    Place(0, m_homeX, m_homeY, kShotWidth, kShotHeight);
    owner->m_nextShotY += kShotStep;
    SetMouseListener(this);
    mMouseBlocker = true;

    // An unseen area far larger than the screen that catches the click which shrinks an enlarged
    // screenshot. It must stay disabled until then, or it would block the page.
    m_catcher = new BaseGameObj(scene);
    scene->AddToRender(m_catcher, kGuiLevel);
    m_catcher->Place(0, 512.0f, 384.0f, 10240.0f, 7680.0f);
    m_catcher->mMouseBlocker = true;
    m_catcher->SetMouseListener(this);
    m_catcher->SetMouseEnabled(false);
    // The page's text and later screenshots are added only after this constructor has run, so the
    // catcher's move to the end of the level waits for a timer.
    SetTimer(0.01f, kCatcherTimer);
}

StrategicGuideMenu::SpriteWithDeletingRes::~SpriteWithDeletingRes() {
    // Null when OnRemovedFromScene has already freed the picture; deleting null does nothing.
    delete m_picture;
}

void StrategicGuideMenu::SpriteWithDeletingRes::OnTimer(int id) {
    if (id != kCatcherTimer || m_catcher == nullptr) return;
    // Taken out and put back: it then comes after everything else of the level.
    m_quenScene->RemoveFromRender(m_catcher);
    m_quenScene->AddToRender(m_catcher, kGuiLevel);
}

void StrategicGuideMenu::SpriteWithDeletingRes::OnRemovedFromScene() {
    // The catcher is not among the window's page objects, so the screenshot has to take it along.
    if (m_catcher != nullptr) m_catcher->Remove();
    m_catcher = nullptr;
    // Cleared before the picture is freed, so the sprite never points at a deleted image.
    mImage = nullptr;
    delete m_picture;
    m_picture = nullptr;
    AnimSprite::OnRemovedFromScene();
}

void StrategicGuideMenu::SpriteWithDeletingRes::OnMouseEnter(BaseGameObj* obj) {
    // The catcher reports to the same handlers; the comparison keeps it from lighting up the
    // screenshot.
    if (obj == this) SetHighlight(true);
}

void StrategicGuideMenu::SpriteWithDeletingRes::OnMouseLeave(BaseGameObj* obj) {
    if (obj == this) SetHighlight(false);
}

void StrategicGuideMenu::SpriteWithDeletingRes::OnMouseDown(BaseGameObj* obj, float, float, int button,
                                                            int clicks) {
    if (!IsLeftSingleClick(button, clicks) || m_catcher == nullptr) return;
    if (obj == this && !m_enlarged) {
        m_enlarged = true;
        // The order matters: first the catcher goes over the whole page, then the screenshot over
        // the catcher.
        m_quenScene->BringToFront(m_catcher);
        m_quenScene->BringToFront(this);
        SetHighlight(false);
        // With its own mouse off, the enlarged screenshot lets clicks through to the catcher, so a
        // click anywhere, on the picture too, shrinks it.
        SetMouseEnabled(false);
        m_catcher->SetMouseEnabled(true);
        MoveToEased(kZoomEase, kZoomTime, 640.0f, 384.0f);
        SizeTo(kZoomTime, kZoomEase, 640.0f, 361.0f);
    } else if (obj == m_catcher && m_enlarged) {
        // The flag changes when the movement starts, not when it ends, so a click during the zoom
        // already turns it round.
        m_enlarged = false;
        SetMouseEnabled(true);
        m_catcher->SetMouseEnabled(false);
        MoveToEased(kZoomEase, kZoomTime, m_homeX, m_homeY);
        SizeTo(kZoomTime, kZoomEase, kShotWidth, kShotHeight);
    }
}

// ---- Page arrows ----

void StrategicGuideMenu::PageListener::OnMouseEnter(BaseGameObj* obj) {
    if (obj == m_owner->m_leftArrow) m_owner->m_leftLight->SetVisible(true);
    if (obj == m_owner->m_rightArrow) m_owner->m_rightLight->SetVisible(true);
}

void StrategicGuideMenu::PageListener::OnMouseLeave(BaseGameObj* obj) {
    if (obj == m_owner->m_leftArrow) m_owner->m_leftLight->SetVisible(false);
    if (obj == m_owner->m_rightArrow) m_owner->m_rightLight->SetVisible(false);
}

void StrategicGuideMenu::PageListener::OnMouseDown(BaseGameObj* obj, float, float, int button, int clicks) {
    if (!IsLeftSingleClick(button, clicks)) return;
    // The limits keep the index within the pages; asking for the page before page 0 shows page 0
    // again.
    if (obj == m_owner->m_leftArrow) m_owner->ShowPage(std::max(0, m_owner->GetPage() - 1));
    if (obj == m_owner->m_rightArrow)
        m_owner->ShowPage(std::min(m_owner->GetPageCount() - 1, m_owner->GetPage() + 1));
}

// ---- The window ----

StrategicGuideMenu::StrategicGuideMenu(QuenScene* scene)
    : AnimSprite(scene), m_quenScene(scene), m_pageListener(this), m_page(kPageKey, 0) {
    mTypeTag = L"StrategicGuideMenu";
    SetSceneInputEnabled(scene, false);
    // Has to come before the first ShowPage, which reads these pages, and the contents lines,
    // which use their count to limit their targets.
    m_pages = BuildDisplayPages();
    scene->SetGuiLevel(kGuiLevel);

    SetImage(std::string("IMAGE_CE-GUI-Strategy-Guide_background_f"), 0);
    Place(0, 640.0f, 384.0f, 1280.0f, 768.0f);
    scene->AddToRender(this, kGuiLevel);
    SetClickable(true);

    // Made only after the window has been placed, since the button's constructor asks the window
    // for local coordinates.
    m_exitBtn = new ExitBtn(scene, this);

    auto part = [this, scene](const char* image, float x, float y, float w, float h, bool inherit) {
        auto* sprite = new AnimSprite(scene);
        sprite->SetImage(std::string(image), 0);
        sprite->Place(0, x, y, w, h);
        scene->AddToRender(sprite, kGuiLevel);
        const FPoint at = WorldToLocal(x, y);
        sprite->AttachTo(this, false, false, inherit, true, at.x, at.y);
        return sprite;
    };
    // These pictures are added before the arrows at nearly the same spots. ShowPage never hides
    // them, so they remain when an arrow disappears on the first or last page.
    m_leftNotPushed =
        part("IMAGE_CE-GUI-Strategy-Guide_left-arrow-not-push_f", 341.0f, 720.0f, 62.0f, 44.0f, true);
    m_rightNotPushed =
        part("IMAGE_CE-GUI-Strategy-Guide_right-arrow-not-push_f", 933.0f, 720.0f, 62.0f, 46.0f, true);
    m_leftArrow = part("IMAGE_CE-GUI-Strategy-Guide_left-arrow_f", 347.0f, 719.0f, 110.0f, 78.0f, true);
    m_rightArrow = part("IMAGE_CE-GUI-Strategy-Guide_right-arrow_f", 928.0f, 720.0f, 110.0f, 78.0f, true);
    for (AnimSprite* arrow : {m_leftArrow, m_rightArrow}) {
        arrow->SetMouseListener(&m_pageListener);
        arrow->mMouseBlocker = true;
    }
    m_leftLight =
        part("IMAGE_CE-GUI-Strategy-Guide_left-arrow-light_lm2", 341.0f, 720.0f, 62.0f, 44.0f, false);
    m_rightLight =
        part("IMAGE_CE-GUI-Strategy-Guide_right-arrow-light_lm2", 933.0f, 720.0f, 62.0f, 46.0f, false);
    for (AnimSprite* light : {m_leftLight, m_rightLight}) {
        light->mAdditive = true;
        // The page listener shows a light while the pointer is on its arrow.
        light->SetVisible(false);
    }

    // The journal's decoration; a missing animation leaves its piece out.
    for (const wchar_t* name : {L"JournaKrab", L"JournalKyst"}) {
        if (!HasVertexAnimation(name)) continue;
        auto* decor = new VertexAnimObj(scene);
        decor->SetVertexAnimationName(name);
        decor->FitToAnimation();
        scene->AddToRender(decor, kGuiLevel);
        decor->SetLoop(true);
        decor->PlayAnimation(0.0f);
        // FitToAnimation has set the position by now, so it is read back from the object instead
        // of being given as numbers.
        const FPoint at = WorldToLocal(decor->GetX(), decor->GetY());
        decor->AttachTo(this, false, false, false, true, at.x, at.y);
    }
    if (HasVertexAnimation(L"JournaChe")) {
        // Unlike the other decoration the turtle is not attached to the window, so it needs its
        // own fade below and its own fade and removal in Close.
        m_turtle = new Journal::Turtle(scene);
        m_turtle->SetVertexAnimationName(L"JournaChe");
        m_turtle->FitToAnimation();
        scene->AddToRender(m_turtle, kGuiLevel);
        m_turtle->SetMouseListener(m_turtle);
        m_turtle->StopAnimation(true);
    }
    part("IMAGE_Journal_turtlebody_f", 1153.0f, 123.0f, 254.0f, 246.0f, true);
    part("IMAGE_Journal_crabbody_f", 207.0f, 72.0f, 414.0f, 144.0f, true);

    auto* light = new SceneLightMap(scene);
    light->SetImage(std::wstring(L"IMAGE_CE-GUI-Strategy-Guide_total-light_lm2"));
    light->Place(0, 398.0f, 252.0f, 796.0f, 504.0f);
    light->mAdditive = true;
    scene->AddToRender(light, kGuiLevel);
    light->SetRegularFlicker(255, 20, 1.3f, 0.5f);
    const FPoint lightAt = WorldToLocal(398.0f, 252.0f);
    light->AttachTo(this, false, false, false, true, lightAt.x, lightAt.y);

    // The arrows and their lights must exist by now, because ShowPage switches them. The kept page
    // number brings the reader back to the page shown last.
    ShowPage(m_page.Get());

    m_contentsBtn = new MenuBtn(scene, this, "IMAGE_CE-GUI-Strategy-Guide_menu_lm2", 771.0f, 719.0f);

    SetAlpha(0);
    FadeTo(255, kGuideFade, 0);
    if (m_turtle != nullptr) {
        m_turtle->SetAlpha(0);
        m_turtle->FadeTo(255, kGuideFade, 0);
    }
}

std::vector<StrategicGuideMenu::DisplayPage> StrategicGuideMenu::BuildDisplayPages() {
    const StrategyGuideContent& guide = GetStrategyGuide();
    std::vector<DisplayPage> pages;
    DisplayPage contents;
    contents.title = guide.contents.title;
    if (!guide.contents.pages.empty()) contents.lines = guide.contents.pages.front().lines;
    // The contents page is added even when the guide is empty, so there is at least one page and
    // ShowPage has a valid index to fall back on.
    pages.push_back(contents);
    // Each guide page becomes one display page under its chapter's title. Chapters of 3 and 2
    // pages fill the indices 1 to 3 and 4 to 5, which makes 6 pages with the contents.
    for (const GuideChapter& chapter : guide.chapters)
        for (const GuidePage& page : chapter.pages) {
            DisplayPage shown;
            shown.title = chapter.title;
            shown.lines = page.lines;
            for (const GuideImage& image : page.images)
                shown.images.push_back(image.src);
            pages.push_back(shown);
        }
    return pages;
}

// Returns the text and screenshot columns to their tops; without it a new page would go on below
// the previous one.
void StrategicGuideMenu::ResetLayout() {
    m_nextTextX = 560.054f;
    m_nextTextY = 150.0f;
    m_nextShotX = 954.783f;
    m_nextShotY = 189.322f;
}

void StrategicGuideMenu::ShowPage(int index) {
    // A kept page past the last one (a shorter guide than when it was kept) shows the last page.
    const int last = static_cast<int>(m_pages.size()) - 1;
    // With 6 pages the last index is 5, so a kept 9 shows page 5. The limited value is what gets
    // stored.
    const int n = std::clamp(index, 0, last);
    m_page.Set(n);

    for (BaseGameObj* obj : m_pageObjects)
        obj->Remove();
    m_pageObjects.clear();
    ResetLayout();

    const DisplayPage& page = m_pages[static_cast<size_t>(n)];
    // The page's objects are not attached to the window, so the title, screenshots and page number
    // each get a fade of their own.
    auto fadeIn = [](BaseGameObj* obj) {
        obj->SetAlpha(0);
        obj->FadeTo(255, kGuideFade, 0);
    };

    auto* title = new TextML(m_quenScene);
    m_quenScene->AddToRender(title, kGuiLevel);
    title->SetSize(529.09f, 10.0f);
    title->SetFont(std::string("FONT_MINION24"), 24.0f);
    title->SetAlignment(1);
    title->SetText(page.title);
    title->SetColor(128, 52, 38, 255);
    title->SetPosition(n == 0 ? 639.06f : 640.663f, n == 0 ? 142.0f : 90.0f);
    title->SetSpacing(1.0f);
    fadeIn(title);
    m_pageObjects.push_back(title);

    // Screenshots come before the text, because each one moves the shot position down and the
    // limit below is taken from where it ends.
    for (const std::wstring& image : page.images) {
        auto* shot = new SpriteWithDeletingRes(m_quenScene, this, image);
        fadeIn(shot);
        m_pageObjects.push_back(shot);
    }

    // Top edge of the first free screenshot place. One screenshot gives 189.322 + 106 - 48.735 =
    // 246.587, and lines starting above that stay narrow. Without screenshots it is 140.587, above
    // the first line at 150, so all lines are wide.
    const float limit = m_nextShotY - kShotHeight / 2.0f;
    for (size_t j = 0; j < page.lines.size(); ++j) {
        const bool contents = n == 0;
        // Contents lines appear as they are and become links; lines of other pages get a leading
        // mark and no link.
        const std::wstring text = contents ? page.lines[j] : L"> " + page.lines[j];
        m_pageObjects.push_back(
            new TextHyperLink(m_quenScene, this, text, contents, limit, static_cast<int>(j)));
    }

    // Both arrows are switched on first, so the page left behind has no influence; the two tests
    // below then only switch off.
    for (AnimSprite* arrow : {m_leftArrow, m_rightArrow}) {
        arrow->SetVisible(true);
        arrow->SetMouseEnabled(true);
    }
    if (n == 0) {
        m_leftArrow->SetVisible(false);
        // The pointer may still be on the arrow that was just clicked, so its light is put out
        // here instead of waiting for a leave event.
        m_leftLight->SetVisible(false);
        m_leftArrow->SetMouseEnabled(false);
    }
    // When the contents are the only page the right arrow stays, and a click on it shows page 0
    // again.
    if (n == last && n != 0) {
        m_rightArrow->SetVisible(false);
        m_rightLight->SetVisible(false);
        m_rightArrow->SetMouseEnabled(false);
    }

    // The contents carry no number. As they hold index 0, the index of any other page is also its
    // printed number.
    if (n != 0) {
        auto* number = new Text(m_quenScene);
        m_quenScene->AddToRender(number, kGuiLevel);
        number->SetSize(135.654f, 36.618f);
        number->SetFont(std::string("FONT_MINION24"), 22.0f);
        number->SetAlignment(1);
        number->SetText(std::to_wstring(n));
        number->SetColor(128, 52, 38, 255);
        number->SetPosition(673.88f, 610.0f);
        number->SetSpacing(1.0f);
        fadeIn(number);
        m_pageObjects.push_back(number);
    }
}

// ExitBtn handles its click itself, so the contents button is the one that arrives here.
void StrategicGuideMenu::OnButtonClick(BaseGameObj*) {
    ShowPage(0);
}

void StrategicGuideMenu::Close() {
    if (m_closing) return;
    m_closing = true;
    // Page objects go at once without a fade, since they are not attached and would otherwise
    // outlive the window.
    for (BaseGameObj* obj : m_pageObjects)
        obj->Remove();
    m_pageObjects.clear();
    // The turtle is null when its animation was missing.
    for (BaseGameObj* obj : {static_cast<BaseGameObj*>(this), static_cast<BaseGameObj*>(m_turtle)}) {
        if (obj == nullptr) continue;
        obj->FadeTo(0, kGuideFade, 0);
        obj->RemoveAfter(kGuideFade);
    }
    // Level 0 returns after 0.3 seconds, later than the fade of 0.2, while the scene's input is
    // switched on again right away.
    m_quenScene->SetGuiLevelDelayed(0, 0.3f);
    SetSceneInputEnabled(m_quenScene, true);
}

void StrategicGuideMenu::RegisterHudOpener() {
    // Hands over a plain function, so the hint panel can open the guide without knowing this
    // class.
    HintPanelBtn::StrategicGuide::SetGuideOpener(&OpenGuideOver);
}

} // namespace Tide
