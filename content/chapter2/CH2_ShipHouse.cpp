/*
 * Runs the item puzzles of one scene across several close-ups. A click handler compares the held
 * item with what the place accepts, plays the answer, saves a scene flag and then calls the update
 * routines, which read the flags back and set pictures and catchers. A flag must therefore be
 * saved before the update that is meant to show it. UpdateShipHouse covers the scene itself; the
 * other routines serve one close-up each and do nothing while it is not open.
 */
#include "content/chapter2/CH2_ShipHouse.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace shiphouse {

// Catcher names are compared as whole strings with the names the scene reports, so the mixed
// spellings, CATHCER beside CATCHER, must stay as they are.
constexpr const char* kWindowsCatcher = "CATHCER_BB";
constexpr const char* kCaseCatcher = "CATCHER_CLOSED_CASE_CU";
constexpr const char* kWorkbenchCatcher = "CATCHER_WORKBENCH_CU";
constexpr const char* kTableCatcher = "CATCHER_TABLE_CU";
constexpr const char* kTableBookCatcher = "CATCHER_BOOK_ON_TABLE";

constexpr const char* kCloseBookCatcher = "CATHCER_CLOUSE_BOOK";
constexpr const char* kStarCatcher = "CATHCER_USE_STAR";
constexpr const char* kLockCatcher = "CATHCER_USE_STAR_CLICK_OPEN";
constexpr const char* kAbsorberCatcher = "CATHCER_TAKE_ABSORBER_ELECTRICITY";
constexpr const char* kCloseCaseBookCatcher = "CATHCER_CLOSE_CASE_BOOK";
constexpr const char* kCaseBookCatcher = "CATCHER_CASE_BOOK";
constexpr const char* kLassoCatcher = "CATHCER_USE_HORSEHOE_ROPE";
constexpr const char* kTapeCatcher = "CATHCER_INSULATED-TAPE";
constexpr const char* kNextCatcher = "CATHCER_NEXT";
constexpr const char* kPreviousCatcher = "CATHCER_PREVIOUS";
constexpr const char* kOarsMacheteCatcher = "CATHCER_USE_MACHETE";
constexpr const char* kPaddleCatcher = "CATHCER_TAKE_PADDLE";

constexpr const char* kPageTwo = "CH2-ShipHouse-TableCUbook_page-2_f";
constexpr const char* kPageOne = "CH2_SHIPHOUSE_TABLE_BOOK";
constexpr const char* kCornerRight = "CH2-ShipHouse-TableCUbook_corner-right_f";
constexpr const char* kCornerLeft = "CH2-ShipHouse-TableCUbook_corner-left_f";
constexpr const char* kJournalMovie = "JORNAL";

// HeldItem is compared with this text to recognise an empty hand.
constexpr const wchar_t* kShipNothing = L"NOTHING";
constexpr const wchar_t* kStar = L"CH2-STAR";
constexpr const wchar_t* kHorseshoe = L"CH2-HORSHOE";
constexpr const wchar_t* kRope = L"CH2-ROPE";
constexpr const wchar_t* kWireCutter = L"CH2-WIRE-CUTTER";
constexpr const wchar_t* kTape = L"CH2-TAPE";
constexpr const wchar_t* kLasso = L"CH2-LASSO";
constexpr const wchar_t* kGlove = L"CH2-GLOVE";
constexpr const wchar_t* kShipTryElse = L"bb_you_must_try_something_else";

// Fade for pictures that change in front of the player. Routines run on opening a close-up get 0
// instead, so a restored picture does not fade a second time.
constexpr float kStepFade = 0.3f;

// A null object gives an empty name, which equals none of the names tested below, so the callbacks
// simply return.
std::wstring ShipObjName(const BaseGameObj* obj) {
    return obj != nullptr ? obj->GetName() : std::wstring();
}

} // namespace shiphouse

using namespace shiphouse;

CH2_ShipHouse::CH2_ShipHouse(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH2_ShipHouse::Create(TideAppBase* app) {
    return new CH2_ShipHouse(app, kBackSceneId);
}

// A step that was never saved reads as false, that is, not yet done.
bool CH2_ShipHouse::Flag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Without an inventory panel nothing is consumed, yet the callers still save their step.
void CH2_ShipHouse::ConsumeHeld() {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
}

void CH2_ShipHouse::GiveItem(const wchar_t* item) {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(item, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

// ---- Entering ----

void CH2_ShipHouse::InitScene() {
    KeySceneBase::InitScene();
    UpdateShipHouse();
}

// ---- Update routines ----

void CH2_ShipHouse::UpdateShipHouse() {
    // The player puts the horseshoe and the rope here, so both pictures need an explicit hide
    // until their flag is set. The pictures handled further down are only ever hidden.
    if (Flag(kHorseshoeKey))
        ShowObject("CH2-ShipHouse_horseshoe_f", 0.0f, 0.0f);
    else
        HideObject("CH2-ShipHouse_horseshoe_f", 0.0f, 0.0f);
    if (Flag(kRopeKey))
        ShowObject("CH2-ShipHouse_empty-lasso_f", 0.0f, 0.0f);
    else
        HideObject("CH2-ShipHouse_empty-lasso_f", 0.0f, 0.0f);
    // Must follow the two tests above. Taking the lasso leaves the horseshoe and rope flags set,
    // so with all three true the pictures are first shown and then hidden again here.
    if (Flag(kLassoKey)) {
        if (CloseUpLoaderBase* open = GetCurrentCloseUp()) open->Close();
        HideObject("CH2-ShipHouse_empty-lasso_f", 0.0f, 0.0f);
        HideObject("CH2-ShipHouse_horseshoe_f", 0.0f, 0.0f);
        DisableCatcher(kWorkbenchCatcher);
    }
    if (Flag(kCaseBookKey)) HideObject("CH2-ShipHouse_book_f", 0.0f, 0.0f);
    if (Flag(kLockOpenKey)) HideObject("CH2-ShipHouse_path-chest_f", 0.0f, 0.0f);
    if (Flag(kAbsorberKey)) {
        HideObject("CH2-ShipHouse_CH2-WIRE-CUTTER_f", 0.0f, 0.0f);
        // Nothing here enables this catcher again, so the case stays shut from now on.
        DisableCatcher(kCaseCatcher);
    }
    if (Flag(kNippersKey)) HideObject("CH2-ShipHouse_cutter-patch_f", 0.0f, 0.0f);
    if (Flag(kTapeKey)) HideObject("CH2-ShipHouse_insulationg-tape_f", 0.0f, 0.0f);
    if (Flag(kGloveKey)) HideObject("CH2-ShipHouse_gloves_f", 0.0f, 0.0f);

    // Readers of steps that nothing in the game writes: as they stand they never act.
    if (Flag(kOpenBookKey) && Flag(kTapeKey) && Flag(kGloveKey)) {
        if (CloseUpLoaderBase* table = OpenedCloseUp(kTableCloseUp)) table->Close();
        DisableCatcher(kTableBookCatcher);
        DisableCatcher(kTableCatcher);
    }
    if (Flag(kBootKey)) {
        HideObject("CH2-ShipHouse_boot1_f", 0.0f, 0.0f);
        HideObject("CH2-ShipHouse_boot2_f", 0.0f, 0.0f);
        DisableCatcher(kTableCatcher);
    }
    if (Flag(kRakeUsedKey)) HideObject("CH2-ShipHouse_rake-patch_f", 0.0f, 0.0f);
    if (Flag(kInteractiveRakeKey)) HideObject("CH2-ShipHouse_teeth_f", 0.0f, 0.0f);
    (void)Flag(kPaddleKey);
}

// The fade goes to the patch that the star removes and to the closed box picture; the book and the
// lock picture are hidden at once.
void CH2_ShipHouse::UpdateClosedCase(float fade) {
    CloseUpLoaderBase* box = OpenedCloseUp(kCaseCloseUp);
    if (box == nullptr) return;
    if (Flag(kCaseBookKey)) {
        box->DisableCatcher(kCaseBookCatcher);
        box->HideObject("CH2-ShipHouse-ClosedCaseCU_book_f", 0.0f);
    }
    if (Flag(kStarUsedKey)) {
        box->HideObject("CH2-ShipHouse-ClosedCaseCU_castle-patch_f", fade);
        box->DisableCatcher(kStarCatcher);
    }
    if (Flag(kLockOpenKey)) {
        box->DisableCatcher(kLockCatcher);
        // The click has already faded this picture over 0.3 s and the event that leads here comes
        // after 0.7 s, so by then only the box picture is left to fade.
        box->HideObject("CH2-ShipHouse-ClosedCaseCU_catle-close_f", 0.0f);
        box->HideObject("CH2-ShipHouse-ClosedCaseCU_box-close_f", fade);
    }
}

// Covers three looks from two flags. With only the horseshoe laid down, its picture shows and the
// lasso pick-up stays hidden; the rope alone works the same way. With both set, the pick-up takes
// the place of the two parts.
void CH2_ShipHouse::UpdateWorkbench(float fade) {
    CloseUpLoaderBase* bench = OpenedCloseUp(kWorkbenchCloseUp);
    if (bench == nullptr) return;
    const bool horseshoe = Flag(kHorseshoeKey);
    const bool rope = Flag(kRopeKey);
    if (horseshoe)
        bench->ShowObject("CH2-ShipHouse-WorkbenchCU_horseshoe_f", fade);
    else
        bench->HideObject("CH2-ShipHouse-WorkbenchCU_horseshoe_f", 0.0f);
    if (rope)
        bench->ShowObject("CH2-ShipHouse-WorkbenchCU_empty-lasso_f", fade);
    else
        bench->HideObject("CH2-ShipHouse-WorkbenchCU_empty-lasso_f", 0.0f);
    if (horseshoe && rope) {
        bench->DisableCatcher(kLassoCatcher);
        bench->ShowObject("inv_CH2-LASSO_o", fade);
        // These hides must come after the shows above, or the two parts would stay visible along
        // with the finished lasso.
        bench->HideObject("CH2-ShipHouse-WorkbenchCU_horseshoe_f", 0.0f);
        bench->HideObject("CH2-ShipHouse-WorkbenchCU_empty-lasso_f", 0.0f);
    } else {
        bench->HideObject("inv_CH2-LASSO_o", fade);
    }
}

void CH2_ShipHouse::UpdateTable(float fade) {
    CloseUpLoaderBase* table = OpenedCloseUp(kTableCloseUp);
    if (table == nullptr) return;
    MotionCatcher* tape = table->FindCatcher(kTapeCatcher);
    // Set before the flag is tested, so the click area is turned whether or not the tape is still
    // there.
    if (tape != nullptr) tape->SetRotation(30.0f);
    if (Flag(kTapeKey)) {
        if (tape != nullptr) tape->Disable(true);
        table->HideObject("inv_CH2-INSULATED-TAPE_o", fade);
    }
}

void CH2_ShipHouse::UpdateTiedOars() {
    CloseUpLoaderBase* oars = OpenedCloseUp(kOarsCloseUp);
    if (oars == nullptr) return;
    // The paddle can be reached only after the cut: until then its catcher is kept off, and the
    // ropes' own catcher is left untouched.
    if (Flag(kOarsCutKey)) {
        oars->DisableCatcher(kOarsMacheteCatcher);
        oars->EnableCatcher(kPaddleCatcher);
        oars->HideObject("CH2-ShipHouse-TiedOarsCU_vao-patch-1_f", 0.0f);
        oars->HideObject("CH2-ShipHouse-TiedOarsCU_vao-patch-2_f", 0.0f);
    } else {
        oars->DisableCatcher(kPaddleCatcher);
    }
}

// Puts the book at its first page on every opening, since the page reached last is not saved. The
// first page's picture and the next-page catcher are left as the close-up brings them.
void CH2_ShipHouse::InitTableBook() {
    CloseUpLoaderBase* book = OpenedCloseUp(kTableBookCloseUp);
    if (book == nullptr) return;
    book->DisableCatcher(kPreviousCatcher);
    book->HideObject(kPageTwo, 0.0f);
    book->HideObject(kCornerRight, 0.0f);
    book->HideObject(kCornerLeft, 0.0f);
}

// ---- Clicks ----

void CH2_ShipHouse::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    if (name == kWindowsCatcher && HeldItem() == kShipNothing)
        HoMsg::ShowText(L"BB_SHIP_HOUSE_BB_WINDOWS", 0.0f);
}

// The two places that take an item come first and always return, so the empty-hand test further
// down applies to the rest alone. The held item is copied once, so the tests keep working on the
// same value after ConsumeHeld.
void CH2_ShipHouse::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();

    if (name == kStarCatcher) {
        if (held == kStar) {
            PlaySound("CH2-ShipHouse/insert_metal");
            ConsumeHeld();
            MarkHintDone(kHintStar);
            // UpdateClosedCase reads this flag, fades the patch and turns the star's catcher off,
            // so the place cannot be used a second time.
            SetSceneBool(kStarUsedKey, true);
            UpdateClosedCase(kStepFade);
        } else if (held == kShipNothing) {
            HoMsg::ShowWrongItem(L"BB_SHIP_HOUSE_USE_STAR", 0.0f);
            PlaySound("CH2-ShipHouse/closed_chest");
        } else {
            HoMsg::ShowText(kShipTryElse, 0.0f);
        }
        return;
    }
    if (name == kLassoCatcher) {
        // Each part is accepted on its own, so the order is free. After the horseshoe the flags
        // are true and false and this catcher stays on; the rope then makes both true, and
        // UpdateWorkbench turns the catcher off.
        if (held == kHorseshoe) {
            PlaySound("CH2-ShipHouse/put_metal_on_wood");
            MarkHintDone(kHintHorseshoe);
            ConsumeHeld();
            SetSceneBool(kHorseshoeKey, true);
            UpdateWorkbench(kStepFade);
            UpdateShipHouse();
        } else if (held == kRope) {
            PlaySound("CH2-ShipHouse/put_rope");
            MarkHintDone(kHintRope);
            ConsumeHeld();
            SetSceneBool(kRopeKey, true);
            UpdateWorkbench(kStepFade);
            UpdateShipHouse();
        } else if (held == kShipNothing) {
            HoMsg::ShowWrongItem(L"BB_SHIP_HOUSE_MAKE_LASSO", 0.0f);
        } else {
            HoMsg::ShowText(kShipTryElse, 0.0f);
        }
        return;
    }
    // Every other place answers only the empty hand; a held item is ignored without a word.
    if (held != kShipNothing) return;
    if (name == kCloseBookCatcher) {
        if (closeUp != nullptr) closeUp->Close();
    } else if (name == kLockCatcher) {
        PlaySound("CH2-ShipHouse/open_chest_lock");
        // Level 1 lasts until OnEvent sets 0 again after 0.7 s. The lock flag is saved now and not
        // in the event, so leaving in between still restores an open lock.
        SetGuiLevel(1);
        SetSceneBool(kLockOpenKey, true);
        MarkHintDone(kHintLock);
        if (closeUp != nullptr) closeUp->HideObject("CH2-ShipHouse-ClosedCaseCU_catle-close_f", kStepFade);
        PostSceneEvent(kEventLockOpen, 0.7f);
    } else if (name == kAbsorberCatcher) {
        // Saves only kAbsorberKey. kNippersKey, which hides another picture in the scene, is saved
        // by OnItemPickedUp when a wire cutter is picked up.
        MarkHintDone(kHintAbsorber);
        SetSceneBool(kAbsorberKey, true);
        if (closeUp != nullptr) closeUp->Close();
        GiveItem(kWireCutter);
        UpdateShipHouse();
    } else if (name == kCloseCaseBookCatcher) {
        if (closeUp != nullptr) closeUp->Close();
        UpdateClosedCase(0.0f);
    } else if (name == kTapeCatcher) {
        MarkHintDone(kHintTape);
        GiveItem(kTape);
        // Saved before both updates: UpdateTable then turns this catcher off, which keeps a
        // further click from giving the tape again.
        SetSceneBool(kTapeKey, true);
        UpdateTable(0.0f);
        UpdateShipHouse();
    } else if (name == kNextCatcher) {
        JournalSystem::AddNote(true, kNoteTableBook, this);
        PlaySound("misc/journal_page_1");
        if (closeUp != nullptr) {
            // The two page catchers swap, so only one is on at a time: next on page one, previous
            // on page two.
            closeUp->DisableCatcher(kNextCatcher);
            closeUp->EnableCatcher(kPreviousCatcher);
            closeUp->ShowObject(kPageTwo, 0.2f);
            closeUp->HideObject(kPageOne, 0.2f);
        }
    } else if (name == kPreviousCatcher) {
        PlaySound("misc/journal_page_1");
        if (closeUp != nullptr) {
            closeUp->DisableCatcher(kPreviousCatcher);
            closeUp->EnableCatcher(kNextCatcher);
            closeUp->HideObject(kPageTwo, 0.2f);
            closeUp->ShowObject(kPageOne, 0.2f);
        }
    }
}

// The corner shows which way the page will turn, right for next and left for previous. Both
// pictures belong to the table book, so nothing is done unless it is open.
void CH2_ShipHouse::OnCloseUpCatcherMouseEnter(const std::string& name) {
    KeySceneBase::OnCloseUpCatcherMouseEnter(name);
    CloseUpLoaderBase* book = OpenedCloseUp(kTableBookCloseUp);
    if (book == nullptr) return;
    if (name == kNextCatcher)
        book->ShowObject(kCornerRight, 0.2f);
    else if (name == kPreviousCatcher)
        book->ShowObject(kCornerLeft, 0.2f);
}

void CH2_ShipHouse::OnCloseUpCatcherMouseLeave(const std::string& name) {
    KeySceneBase::OnCloseUpCatcherMouseLeave(name);
    CloseUpLoaderBase* book = OpenedCloseUp(kTableBookCloseUp);
    if (book == nullptr) return;
    if (name == kNextCatcher)
        book->HideObject(kCornerRight, 0.2f);
    else if (name == kPreviousCatcher)
        book->HideObject(kCornerLeft, 0.2f);
}

// ---- Timed events ----

void CH2_ShipHouse::OnEvent(int id) {
    // Second half of the lock click: the GUI level returns to 0 and the box picture fades, both
    // driven by the flag saved at the click.
    if (id != kEventLockOpen) return;
    SetGuiLevel(0);
    UpdateClosedCase(kStepFade);
    UpdateShipHouse();
}

// ---- Close-ups opened and closed ----

void CH2_ShipHouse::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kCaseCloseUp) {
        // The text is the same either way; only the kind of message changes once the star is in.
        if (Flag(kStarUsedKey))
            HoMsg::ShowTakeItem(L"BB_SHIP_HOUSE_OPEN_CLOSEDCASECU", 0.0f);
        else
            HoMsg::ShowWrongItem(L"BB_SHIP_HOUSE_OPEN_CLOSEDCASECU", 0.0f);
        UpdateClosedCase(0.0f);
    } else if (closeUpName == kWorkbenchCloseUp) {
        HoMsg::ShowText(L"BB_SHIP_HOUSE_OPEN_WORKBENCHCU", 0.0f);
        UpdateWorkbench(0.0f);
    } else if (closeUpName == kOarsCloseUp) {
        HoMsg::ShowText(L"BB_SHIP_HOUSE_OPEN_TIEDOARSCU", 0.0f);
        UpdateTiedOars();
    } else if (closeUpName == kTableCloseUp) {
        HoMsg::ShowText(L"BB_CH2_SHIP_HOUSE_TABLE_CU_OPEN", 0.0f);
        UpdateTable(0.0f);
    } else if (closeUpName == kCaseBookCloseUp) {
        // Opening the book is itself the step. The flag is saved here, but the case and the scene
        // are redrawn only when the book is closed, in OnCloseUpClosed.
        SetSceneBool(kCaseBookKey, true);
        MarkHintDone(kHintCaseBook);
    } else if (closeUpName == kTableBookCloseUp) {
        HoMsg::ShowText(L"BB_CH2_SHIP_HOUSE_DOLORES_CU_OPEN", 0.0f);
        MarkHintDone(kHintTableBook);
        InitTableBook();
    }
}

void CH2_ShipHouse::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kCaseBookCloseUp) {
        UpdateClosedCase(0.0f);
        UpdateShipHouse();
    } else if (closeUpId == kTableBookCloseUp) {
        UpdateTable(0.0f);
    }
}

// ---- Items ----

void CH2_ShipHouse::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kWireCutter) {
        SetSceneBool(kNippersKey, true);
        UpdateShipHouse();
    } else if (itemId == kLasso) {
        MarkHintDone(kHintLasso);
        // With this flag set, UpdateShipHouse closes the open close-up, hides both parts in the
        // scene and turns the workbench off.
        SetSceneBool(kLassoKey, true);
        UpdateShipHouse();
    } else if (itemId == kGlove) {
        MarkHintDone(kHintGlove);
        SetSceneBool(kGloveKey, true);
        UpdateTable(kStepFade);
        UpdateShipHouse();
    }
}

// ---- The tied oars' ropes and the journal movie: nothing in the house starts them ----

void CH2_ShipHouse::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (ShipObjName(obj) != L"CHOPROPES_VAO") return;
    SetGuiLevel(0);
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->ShowHandItem(0.25f);
    ConsumeHeld();
    SetSceneBool(kOarsCutKey, true);
    UpdateTiedOars();
    UpdateShipHouse();
}

void CH2_ShipHouse::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    if (ShipObjName(obj) != L"CHOPROPES_VAO") return;
    CloseUpLoaderBase* oars = OpenedCloseUp(kOarsCloseUp);
    if (oars == nullptr) return;
    // Each marker fades one rope patch while the animation is still running. When it ends,
    // UpdateTiedOars hides both outright from the saved flag.
    if (eventId == -210)
        oars->HideObject("CH2-ShipHouse-TiedOarsCU_vao-patch-1_f", kStepFade);
    else if (eventId == -220)
        oars->HideObject("CH2-ShipHouse-TiedOarsCU_vao-patch-2_f", kStepFade);
}

void CH2_ShipHouse::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    if (ShipObjName(movie) != L"JORNAL") return;
    // Level 0 is not searched. Monologues already closed or removed are skipped; the others are
    // asked to end after the line they are on.
    for (int level = 1; level <= kGuiLevelCount; ++level)
        for (BaseGameObj* obj : GetGuiLevelObjects(level))
            if (auto* monolog = dynamic_cast<CutSceneMonolog*>(obj);
                monolog != nullptr && !monolog->IsClosed() && !monolog->IsRemoved())
                monolog->StopAfterCurrentLine();
}

void CH2_ShipHouse::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    // The id is not tested, so any monologue of this scene starts the journal movie with its first
    // line.
    PlayMovie(kJournalMovie, 0.0f);
}

void CH2_ShipHouse::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (auto* movie = FindObjectAs<MovieObj>(kJournalMovie)) {
        movie->StopMovie(1.0f);
        movie->FadeToDelayed(1.0f, 0, 0.1f);
    }
    if (CloseUpLoaderBase* box = OpenedCloseUp(kCaseCloseUp)) {
        // A press made by code, button 0 with one click at the catcher's own position, takes the
        // book down the same path as the player's click.
        if (MotionCatcher* book = box->FindCatcher(kCaseBookCatcher))
            book->OnMouseDown(book, book->GetX(), book->GetY(), 0, 1);
        UpdateClosedCase(0.0f);
    }
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->ShowHandItem(0.25f);
}

} // namespace Tide
