/*
 * Builds the journal overlay, turns its spreads and takes it down again. The constructor picks the
 * spread to open, then creates the book, the page contents, buttons, corners, light and decor in
 * that order. Corner events arrive through PageMouseListener and lead to ShowSpread, which
 * replaces the page objects; m_currentSpread decides both what is built and which corners may
 * show. Exit and map clicks arrive in OnOpenMap, and both routes end in OnTimer(kCloseTimer),
 * where m_closing makes the teardown run once.
 */
#include "hud/Journal.h"

#include "core/NamedValueStore.h"
#include "engine/KLog.h"
#include "framework/AppServices.h"
#include "framework/EaseType.h"
#include "framework/ResourceManager.h"
#include "framework/SoundEffectTable.h"
#include "hud/JournalMovie.h"
#include "hud/JournalSystem.h"
#include "hud/JournalTurtle.h"
#include "hud/SetSceneInputEnabled.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneLightMap.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

namespace Tide {

namespace {

// The static sits inside a function, so it is ready on first use even if the map registers its
// opener during static initialization.
Journal::MapOpener& MapOpenerSlot() {
    static Journal::MapOpener opener = nullptr;
    return opener;
}

bool IsMapUnlocked() {
    return GetProfileInt(L"IS_MAP_BTN_INIT", 0) != 0;
}

// A manager that does not exist counts as a missing animation, so the callers need only one check.
bool HasVertexAnimation(const std::wstring& name) {
    VertexAnimationManager* manager = VertexAnimationManager::GetInstance();
    return manager != nullptr && manager->GetAnimation(name) != nullptr;
}

} // namespace

void Journal::SetMapOpener(MapOpener opener) {
    MapOpenerSlot() = opener;
}

Journal::MapOpener Journal::GetMapOpener() {
    return MapOpenerSlot();
}

// ---- Opening ----

Journal::Journal(QuenScene* scene, int guiLevel, float fadeInTime)
    : AnimSprite(scene), m_currentSpread(L"JOURNAL_LAST_OPENED_Razvorot", -1), m_fadeTime(fadeInTime),
      m_pageListener(this), m_quenScene(scene), m_guiLevel(guiLevel) {
    mTypeTag = L"Journal";
    PlaySound("misc/journal_open_1");
    // Must run before ShowSpread below: it fills m_spreads and may move m_currentSpread to an
    // unread spread.
    BuildSpreads();

    SetImage(L"IMAGE_Journal_background_f");
    // The book is placed before any part is made, because each part turns its own position into
    // book coordinates with WorldToLocal.
    SetPosition(640.0f, 384.0f);
    SetSize(1280.0f, 768.0f);
    scene->AddToRender(this, guiLevel);
    // Clicks on the book go nowhere else.
    SetClickable(true);
    SetAlpha(0);
    FadeTo(255, fadeInTime, Linear);

    // Hover handling must be suppressed here. The corners are still null, and OnCornerHovered
    // would match null against null and then call SetVisible through it.
    ShowSpread(m_currentSpread.Get(), true);
    CreateButtons();
    CreateCorners();

    m_totalLight = new SceneLightMap(scene);
    m_totalLight->SetImage(L"IMAGE_Journal_total-light_lm2");
    m_totalLight->SetPosition(397.0f, 251.0f);
    m_totalLight->SetSize(794.0f, 502.0f);
    m_totalLight->SetLayer(0);
    m_totalLight->mAdditive = true;
    scene->AddToRender(m_totalLight, guiLevel);
    m_totalLight->SetRegularFlicker(255, 20, 1.3f, 0.5f);
    const FPoint lightLocal = WorldToLocal(m_totalLight->GetX(), m_totalLight->GetY());
    m_totalLight->AttachTo(this, false, false, false, true, lightLocal.x, lightLocal.y);

    CreateDecor();
    // The opening fade has already been started with fadeInTime; from here on the field holds the
    // length of the closing fade.
    m_fadeTime = kPageFadeTime;
    // The turtle stirs as the book opens.
    if (m_turtle != nullptr) m_turtle->OnMouseDown(m_turtle, 0.0f, 0.0f, 0, 1);
}

Journal::~Journal() = default;

// Takes x and y in the same coordinates as the book's own position, and attaches the part at the
// matching local point so that it stays where it was placed.
AnimSprite* Journal::AddPart(const std::wstring& imageId, float x, float y, float width, float height) {
    auto* part = new AnimSprite(m_quenScene);
    part->SetImage(imageId);
    part->SetPosition(x, y);
    part->SetSize(width, height);
    m_quenScene->AddToRender(part, m_guiLevel);
    const FPoint local = WorldToLocal(x, y);
    part->AttachTo(this, false, false, false, true, local.x, local.y);
    return part;
}

void Journal::CreateButtons() {
    auto attach = [this](JournalAndMapBtn* button) {
        const FPoint local = WorldToLocal(button->GetX(), button->GetY());
        button->AttachTo(this, false, false, false, true, local.x, local.y);
        return button;
    };
    // Without the map a patch is laid down and the exit button sits alone at x 633. m_mapButton
    // then stays null, which SetButtonsMouse and OnOpenMap allow for.
    if (IsMapUnlocked()) {
        m_mapButton = attach(new JournalAndMapBtn(m_quenScene, m_guiLevel, this, 771.0f, 719.0f, 178.0f,
                                                  78.0f, L"IMAGE_Journal_map-light_lm2"));
        m_exitButton = attach(new JournalAndMapBtn(m_quenScene, m_guiLevel, this, 497.0f, 718.0f, 178.0f,
                                                   78.0f, L"IMAGE_Journal_exit-light_lm2"));
    } else {
        AddPart(L"IMAGE_Journal_no-map-patch_f", 633.0f, 709.0f, 518.0f, 118.0f);
        m_exitButton = attach(new JournalAndMapBtn(m_quenScene, m_guiLevel, this, 633.0f, 716.0f, 178.0f,
                                                   78.0f, L"IMAGE_Journal_no-map-exit-light_lm2"));
    }
}

void Journal::CreateCorners() {
    m_leftCorner = AddPart(L"IMAGE_Journal_corner-left_f", 221.0f, 618.0f, 80.0f, 60.0f);
    m_rightCorner = AddPart(L"IMAGE_Journal_corner-right_f", 1062.0f, 565.0f, 110.0f, 90.0f);
    for (AnimSprite* corner : {m_leftCorner, m_rightCorner}) {
        // Attached without following visibility: a hidden corner still notices the pointer.
        corner->SetVisible(false);
        corner->SetClickable(true);
        corner->SetMouseListener(&m_pageListener);
    }
}

// The crab and the bush loop, the turtle waits for a click; a missing animation leaves its decor out.
void Journal::CreateDecor() {
    auto decor = [this](const std::wstring& name, bool loop) -> VertexAnimObj* {
        if (!HasVertexAnimation(name)) {
            logMessage("Tide::Journal : the decor animation %ls is missing; it is left out.", name.c_str());
            return nullptr;
        }
        auto* obj = new VertexAnimObj(m_quenScene);
        obj->SetVertexAnimationName(name);
        obj->FitToAnimation();
        m_quenScene->AddToRender(obj, m_guiLevel);
        obj->SetLoop(loop);
        if (loop) obj->PlayAnimation(0.0f);
        const FPoint local = WorldToLocal(obj->GetX(), obj->GetY());
        obj->AttachTo(this, false, false, false, true, local.x, local.y);
        return obj;
    };
    m_crab = decor(L"JournaKrab", true);
    m_bush = decor(L"JournalKyst", true);
    // The turtle is built apart from the helper above because it needs its own type and acts as
    // its own mouse listener. If its animation is missing, m_turtle stays null.
    if (HasVertexAnimation(L"JournaChe")) {
        m_turtle = new Turtle(m_quenScene);
        m_turtle->SetVertexAnimationName(L"JournaChe");
        m_turtle->FitToAnimation();
        m_quenScene->AddToRender(m_turtle, m_guiLevel);
        m_turtle->SetMouseListener(m_turtle);
        m_turtle->StopAnimation(true);
        const FPoint local = WorldToLocal(m_turtle->GetX(), m_turtle->GetY());
        m_turtle->AttachTo(this, false, false, false, true, local.x, local.y);
    }
    AddPart(L"IMAGE_Journal_turtlebody_f", 1153.0f, 123.0f, 254.0f, 246.0f);
    AddPart(L"IMAGE_Journal_crabbody_f", 207.0f, 72.0f, 414.0f, 144.0f);
}

// ---- Spreads ----

std::vector<Journal::Spread> Journal::MakeSpreads(const std::vector<int>& notes) {
    // Works on a copy, since an odd count is padded. Notes 5, 9, 12 become pages 5, 9, 12, 60 and
    // so the spreads (5, 9) and (12, 60); an empty list gives no spreads.
    std::vector<int> pages = notes;
    if (pages.size() % 2 != 0) pages.push_back(JournalSystem::kEmptyPage);
    std::vector<Spread> spreads;
    for (size_t i = 0; i + 1 < pages.size(); i += 2)
        spreads.emplace_back(pages[i], pages[i + 1]);
    return spreads;
}

int Journal::FindLastUnreadSpread(const std::vector<Spread>& spreads) {
    // Searches from the back, so the first hit is the latest spread. With no spreads i starts at
    // -1 and the loop is skipped.
    for (int i = int(spreads.size()) - 1; i >= 0; --i) {
        const Spread& s = spreads[size_t(i)];
        if (JournalSystem::GetNoteState(s.first) == JournalSystem::kNew ||
            JournalSystem::GetNoteState(s.second) == JournalSystem::kNew)
            return i;
    }
    return -1;
}

void Journal::BuildSpreads() {
    const std::vector<int> notes = JournalSystem::GetAddedNotes();
    m_spreads = MakeSpreads(notes);
    // The search has to come before the loop that marks the notes seen, otherwise it would find
    // nothing new. If nothing is unread, the stored spread is left alone.
    const int unread = FindLastUnreadSpread(m_spreads);
    if (unread >= 0) m_currentSpread.Set(unread);
    for (int note : notes)
        JournalSystem::SetNoteState(note, JournalSystem::kSeen);
}

void Journal::ShowSpread(int index, bool suppressHover) {
    if (index < 0 || index >= int(m_spreads.size())) return;
    if (!suppressHover) {
        OnCornerHovered(m_leftCorner, m_leftHovered);
        OnCornerHovered(m_rightCorner, m_rightHovered);
    }
    // Set before the corners are asked again, because OnCornerHovered reads the current spread.
    // With three spreads, going from 1 to 2 hides the right corner even under the pointer, as 2 <
    // 2 fails.
    m_currentSpread.Set(index);
    if (!suppressHover) {
        // The corners answer for the spread now on show.
        OnCornerHovered(m_leftCorner, m_leftHovered);
        OnCornerHovered(m_rightCorner, m_rightHovered);
    }
    ClearPageObjects();
    const Spread& spread = m_spreads[size_t(index)];
    if (spread.first != JournalSystem::kEmptyPage) {
        // BuildPage places its elements by the current origin, so the origin is set before each
        // page and reset to zero after both.
        m_pageOriginX = kLeftOriginX;
        m_pageOriginY = kLeftOriginY;
        BuildPage(spread.first);
    }
    if (spread.second != JournalSystem::kEmptyPage) {
        m_pageOriginX = kRightOriginX;
        m_pageOriginY = kRightOriginY;
        BuildPage(spread.second);
    }
    m_pageOriginX = m_pageOriginY = 0.0f;
}

void Journal::ClearPageObjects() {
    ResourceManager* resources = AppServices::GetResourceManager();
    for (BaseGameObj* obj : m_pageObjects) {
        auto* sprite = dynamic_cast<AnimSprite*>(obj);
        // Only sprites showing a plain image have that image's resource deleted; texts and
        // animated sprites are just removed. The image id is read while the sprite is still in
        // place.
        if (sprite != nullptr && resources != nullptr && sprite->GetAnimationId().empty() &&
            !sprite->GetImageId().empty())
            if (ResourceManager::ImageRes* res = resources->GetImageRes(sprite->GetImageId()))
                res->DeleteResource();
        obj->Remove();
    }
    // The removed objects must not be reached again through this list, as the next page turn or
    // the closing walks it anew.
    m_pageObjects.clear();
}

void Journal::BringLightToFront() {
    if (m_totalLight != nullptr) m_quenScene->BringToFront(m_totalLight);
}

// ---- Corners ----

void Journal::OnCornerHovered(BaseGameObj* corner, bool hovered) {
    // The hover flag is kept even when there is no page to turn to, so ShowSpread can judge the
    // corner again later. With three spreads, spread 0 allows only the right corner, 1 both and 2
    // only the left.
    const int current = m_currentSpread.Get();
    const int count = int(m_spreads.size());
    if (corner == m_leftCorner) {
        m_leftHovered = hovered;
        m_leftCorner->SetVisible(hovered && current > 0 && current < count);
    } else if (corner == m_rightCorner) {
        m_rightHovered = hovered;
        m_rightCorner->SetVisible(hovered && current >= 0 && current < count - 1);
    }
}

void Journal::OnCornerClicked(BaseGameObj* corner) {
    if (m_closing) return;
    const int before = m_currentSpread.Get();
    if (corner == m_leftCorner) ShowSpread(before - 1, false);
    if (corner == m_rightCorner) ShowSpread(before + 1, false);
    // At either end ShowSpread gets an index such as -1 and returns, so the spread is unchanged
    // and no page sound plays.
    if (m_currentSpread.Get() != before) PlaySound("misc/journal_page_1");
    // The new page objects joined the scene after the light, so it is raised above them again.
    BringLightToFront();
}

void Journal::PageMouseListener::OnMouseDown(BaseGameObj* obj, float, float, int button, int clicks) {
    // Only a single press of button 0 turns a page; the second press of a double click is ignored.
    if (button == 0 && clicks == 1) m_journal->OnCornerClicked(obj);
}

void Journal::PageMouseListener::OnMouseEnter(BaseGameObj* obj) {
    m_journal->OnCornerHovered(obj, true);
}

void Journal::PageMouseListener::OnMouseLeave(BaseGameObj* obj) {
    m_journal->OnCornerHovered(obj, false);
}

// ---- Leaving ----

void Journal::SetButtonsMouse(bool enabled) {
    // The casts give the list one element type. The map button is null while the map is locked.
    for (BaseGameObj* obj :
         {static_cast<BaseGameObj*>(m_leftCorner), static_cast<BaseGameObj*>(m_rightCorner),
          static_cast<BaseGameObj*>(m_exitButton), static_cast<BaseGameObj*>(m_mapButton)})
        if (obj != nullptr) obj->SetMouseEnabled(enabled);
}

void Journal::OnOpenMap(JournalAndMapBtn* button) {
    if (m_closing) return;
    if (button == m_exitButton) {
        PlaySound("misc/journal_close_1");
        SetButtonsMouse(false);
        // Called directly, so the fade starts within the click. With the usual 0.3 s fade the GUI
        // level returns to 0 after 0.4 s, once the book is due to be gone.
        OnTimer(kCloseTimer);
        m_quenScene->SetGuiLevelDelayed(0, m_fadeTime + 0.1f);
        SetSceneInputEnabled(m_quenScene, true);
    } else if (button == m_mapButton && m_mapButton != nullptr && IsMapUnlocked()) {
        PlaySound("misc/journal_close_1");
        // m_closing is set only when the timer fires, so until then the disabled buttons are what
        // keep a second click out.
        SetButtonsMouse(false);
        // Zeroed before the timer runs, as OnTimer takes its fade and removal times from here: the
        // journal gives way to the map without a fade.
        m_fadeTime = 0.0f;
        if (MapOpenerSlot() != nullptr)
            MapOpenerSlot()(*m_quenScene);
        else
            logMessage("Tide::Journal::OnOpenMap : no map is registered; none opens.");
        // Closing is left to a timer instead of being done inside the click. Unlike the exit
        // route, this one does not give the scene its input back.
        SetTimer(0.0f, kCloseTimer);
        m_quenScene->SetGuiLevel(3);
        m_quenScene->SetGuiLevelDelayed(2, 0.1f);
    }
}

void Journal::OnTimer(int id) {
    AnimSprite::OnTimer(id);
    if (id != kCloseTimer || m_closing) return;
    m_closing = true;
    if (m_totalLight != nullptr) {
        // The flicker started in the constructor is paused first, so that it does not work against
        // the fade.
        m_totalLight->Pause();
        m_totalLight->FadeTo(0, m_fadeTime, Linear);
    }
    // The page contents go at once; only the book and the light fade.
    ClearPageObjects();
    FadeTo(0, m_fadeTime, Linear);
    RemoveAfter(m_fadeTime);
}

} // namespace Tide
