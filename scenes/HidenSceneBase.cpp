#include "scenes/HidenSceneBase.h"

#include "core/CommonHelpers.h"
#include "core/MTRand.h"
#include "core/NamedValueStore.h"
#include "core/XMLWriter.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "framework/AnimSprite.h"
#include "framework/SoundEffectTable.h"
#include "framework/Text.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/HidenObj.h"
#include "scenes/HintButtonBase.h"
#include "scenes/KeySceneHud.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/ObjectNameFields.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace Tide {

namespace {

constexpr int kHidenBaseHudLevel = 4;
constexpr int kModalLevel = 3;
constexpr const wchar_t* kStateKey = L"state_no_object_name";
constexpr const wchar_t* kCompleteKey = L"complete_no_object_name";
constexpr const wchar_t* kSkipAchievementKey = L"Is_Skip_This_HO___ACHIEVE";
// Set once the search keeps the deal values of its objects under its own keys.
constexpr const wchar_t* kOwnDealValuesKey = L"dealValuesOwn";
constexpr int kHidenAchievementCounter = 4;
constexpr int kShowInThisScene = 2;

// The panel picture along the bottom of the screen.
constexpr float kHidenPanelX = 643.0f, kHidenPanelY = 690.0f, kHidenPanelWidth = 816.0f,
                kHidenPanelHeight = 164.0f;
// Where the back catcher goes: over the middle of the panel.
constexpr float kBackX = 640.0f, kBackY = 728.0f, kBackWidth = 572.0f, kBackHeight = 130.0f;
constexpr int kBackLayer = 10;
// Slot texts: four columns of three rows.
constexpr float kSlotColumns[4] = {410.0f, 570.0f, 710.0f, 870.0f};
constexpr float kSlotRows[3] = {705.0f, 730.0f, 755.0f};
constexpr float kSlotTextSize = 100.0f;
constexpr float kSlotFontSize = 16.0f;
constexpr float kSlotLetterSpacing = 2.0f;

// Node types the playable scene's factory always builds, whatever their name says.
const char* const kFactoryTypes[] = {"CatcherClick", "VertexAnimObj", "VertexAnimObjLm", "MagicParticleObj",
                                     "CrossFadeObj", "MovieObj",      "ImageAnim",       "Animation"};
const char* const kCatcherTypes[] = {"CatcherClick", "CatcherTeleport", "CatcherCloseUp"};

bool IsFindableKind(const std::string& kind) {
    return kind == "o" || (!kind.empty() && IsAllDigits(kind));
}

bool IsOneOf(const std::string& text, const auto& list) {
    return std::find_if(std::begin(list), std::end(list), [&](const char* item) { return text == item; }) !=
           std::end(list);
}

// Out of sight and out of the mouse's reach at once.
void Conceal(BaseGameObj* obj) {
    if (obj == nullptr) return;
    obj->SetVisible(false);
    obj->SetMouseEnabled(false);
}

// An interactive object that takes a click in a hidden-object scene takes back that click's miss.
void ForgiveInScene(ObjScene* scene) {
    if (auto* hiden = dynamic_cast<HidenSceneBase*>(scene)) hiden->ForgiveMissClick();
}

} // namespace

// ---- Construction ----

HidenSceneBase::HidenSceneBase(TideAppBase* app, const std::string& backSceneId)
    : HoGameScene(app, backSceneId) {
    DreamInteractiveObjExt::SetMissForgiver(&ForgiveInScene);
    for (HidenPanelSlot& slot : m_slots)
        slot.SetScene(this);

    m_panelSprite = new AnimSprite(this);
    m_panelSprite->SetImage(std::string("IMAGE_GAME_SCENE_HIDDEN_PANEL"));
    m_panelSprite->SetPosition(kHidenPanelX, kHidenPanelY);
    m_panelSprite->SetSize(kHidenPanelWidth, kHidenPanelHeight);
    m_panelSprite->AddToRender(kHidenBaseHudLevel);
    KeepHudObject(m_panelSprite);

    m_hintButton = KeySceneHud::Get().CreatePuzzleHintButton(*this, this, true, L"");
    if (m_hintButton != nullptr && m_hintButton->GetButtonObject() != nullptr)
        KeepHudObject(m_hintButton->GetButtonObject());

    CreateBackCatcher();
    if (m_backCatcher != nullptr) {
        m_backCatcher->SetPosition(kBackX, kBackY);
        m_backCatcher->SetSize(kBackWidth, kBackHeight);
        m_backCatcher->SetLayer(kBackLayer);
    }
    // The HUD's buttons, with their parts, over the panel made after them: the compass over the
    // journal's cover it stands on, as in the locations.
    KeySceneHud::Get().BringHudButtonsToFront(*this);
}

HidenSceneBase::~HidenSceneBase() = default;

void HidenSceneBase::DeleteObject(BaseGameObj* obj) {
    if (obj != nullptr) {
        std::erase(m_remaining, obj);
        if (m_hintButton != nullptr && obj == m_hintButton->GetButtonObject()) m_hintButton = nullptr;
        if (obj == m_panelSprite) m_panelSprite = nullptr;
        for (HidenPanelSlot& slot : m_slots)
            if (obj == slot.GetText()) slot.SetText(nullptr);
    }
    HoGameScene::DeleteObject(obj);
}

// ---- Input ----

void HidenSceneBase::MouseMove(int x, int y) {
    if (m_inputLock == 1) return;
    HoGameScene::MouseMove(x, y);
}

void HidenSceneBase::OnMouseDown(int x, int y, int button, int clicks) {
    if (clicks == 1) KeySceneHud::Get().HideMessageLine(*this);
    QuenScene::OnMouseDown(x, y, button, clicks);
}

void HidenSceneBase::OnCatcherHit() {
    m_catcherClickFlag = true;
    HoGameScene::OnCatcherHit();
}

void HidenSceneBase::MyListener::OnMouseDown(BaseGameObj* obj, float, float, int, int) {
    if (m_scene->IsInputLocked()) return;
    m_scene->FindHidenObject(obj);
}

// ---- Ticks and events ----

void HidenSceneBase::UpdateScene(double gameClock) {
    HoGameScene::UpdateScene(gameClock);
    UpdateMissCounting();
}

void HidenSceneBase::OnEvent(int id) {
    if (id == kCompleteEvent)
        OnComplete();
    else if (id == kPenaltyEndEvent)
        EndPenalty();
    else
        HoGameScene::OnEvent(id);
}

// ---- Objects ----

BaseGameObj* HidenSceneBase::CreateObject(const std::string& objectName, const SceneNodeRecord& node) {
    if (IsOneOf(node.nodeType, kFactoryTypes)) return HoGameScene::CreateObject(objectName, node);
    const std::string kind = GetNameThirdField(objectName);
    if (kind == "a" || kind == "z") {
        // Covering scenery: nothing below it is clicked through it.
        auto* blocker = new AnimSprite(this);
        blocker->Place(node.layer, node.x, node.y, node.width, node.height);
        blocker->SetImage(node.imageId);
        blocker->SetClickable(true);
        return blocker;
    }
    if (IsFindableKind(kind)) {
        auto* obj = new HidenObj(this, node.inContainer);
        obj->Place(node.layer, node.x, node.y, node.width, node.height);
        obj->SetImage(node.imageId);
        obj->SetRotation(node.rotation);
        return obj;
    }
    return HoGameScene::CreateObject(objectName, node);
}

bool HidenSceneBase::WriteObjectXml(BaseGameObj* obj, const SceneNodeRecord& node, XMLWriter& writer) {
    if (node.nodeType != "PickUpObj") return HoGameScene::WriteObjectXml(obj, node, writer);
    writer.StartElement(L"PickUpObj");
    writer.WriteAttribute(L"id", StringToWString(node.objectName));
    writer.WriteAttribute(L"image", StringToWString(node.imageId));
    writer.WriteAttributePoint(L"pos", node.x, node.y, 3);
    writer.WriteAttributePoint(L"size", node.width, node.height, 3);
    writer.WriteAttributeInt(L"layer", node.layer);
    WriteNodeOptionalXml(node, writer);
    writer.StopElement();
    return true;
}

std::vector<std::string> HidenSceneBase::SceneObjectNames() const {
    std::vector<std::string> names;
    names.reserve(m_objectsByName.size());
    for (const auto& [name, obj] : m_objectsByName)
        names.push_back(name);
    return names;
}

bool HidenSceneBase::IsCatcherNode(const std::string& name) const {
    bool found = false;
    const SceneNodeRecord node = FindNode(name, found);
    return found && IsOneOf(node.nodeType, kCatcherTypes);
}

bool HidenSceneBase::IsRemaining(BaseGameObj* obj) const {
    return std::find(m_remaining.begin(), m_remaining.end(), obj) != m_remaining.end();
}

void HidenSceneBase::SetFindable(const char* name, bool on) {
    BaseGameObj* obj = FindObject(name);
    if (obj == nullptr) return;
    obj->SetMouseEnabled(on && IsRemaining(obj));
}

int HidenSceneBase::GetDealState() const {
    return GetSceneInt(kStateKey, 0);
}

// ---- Deal values ----
// Under the search's id and the object name: two searches may show an object of the same name.

std::wstring HidenSceneBase::DealValueKey(const std::string& name) const {
    return StringToWString(GetSceneName()) + L"/" + StringToWString(name);
}

int HidenSceneBase::GetDealValue(const std::string& name) const {
    return GetProfileIntExact(DealValueKey(name));
}

void HidenSceneBase::SetDealValue(const std::string& name, int value) {
    SetProfileIntExact(DealValueKey(name), value);
}

int HidenSceneBase::GetDealSlot(const std::string& name) const {
    return GetProfileIntExact(DealValueKey(name) + L"_position");
}

void HidenSceneBase::SetDealSlot(const std::string& name, int slot) {
    SetProfileIntExact(DealValueKey(name) + L"_position", slot);
}

// Saved games made before each search kept its own values hold them under the bare object name,
// which every search with an object of that name read and wrote. Such a name was dealt by one search
// only (the others found it taken), so a search takes over the values of its objects but those
// another search dealt. These show as a second word in one slot: a search deals its list in order,
// each dealt entry into the next slot, so of two words in a slot the one from the later list entry
// is its own (words the list does not name come after it); the other word's values stay behind.
void HidenSceneBase::TakeOverSharedDealValues() {
    struct Claim {
        std::string name;
        int value;
        int slot;
        std::wstring word;
    };
    std::vector<Claim> claims;
    for (const std::string& name : SceneObjectNames()) {
        const std::wstring key = StringToWString(name);
        const int value = GetProfileIntExact(key);
        if (value != 0)
            claims.push_back({name, value, GetProfileIntExact(key + L"_position"), GetHidenObjectText(name)});
    }
    const auto dealOrder = [&](const std::string& name) {
        const auto found = std::find(m_objectList.begin(), m_objectList.end(), name);
        return static_cast<size_t>(found - m_objectList.begin());
    };
    // Per slot, each word with the latest place in the dealing of the names that claim it.
    std::map<int, std::map<std::wstring, size_t>> words;
    for (const Claim& claim : claims) {
        size_t& order = words[claim.slot][claim.word];
        order = std::max(order, dealOrder(claim.name));
    }
    for (const Claim& claim : claims) {
        size_t latest = 0;
        for (const auto& [word, order] : words[claim.slot])
            latest = std::max(latest, order);
        if (words[claim.slot][claim.word] < latest) {
            logMessage(
                "HidenSceneBase: \"%s\" leaves the saved deal value of \"%s\" to the search that dealt it",
                GetSceneName().c_str(), claim.name.c_str());
            continue;
        }
        SetDealValue(claim.name, claim.value);
        SetDealSlot(claim.name, claim.slot);
    }
}

void HidenSceneBase::HideObjectAndShadow(const std::string& name) {
    BaseGameObj* obj = FindObject(name);
    if (obj == nullptr) return;
    Conceal(obj);
    Conceal(FindShadowOf(obj));
}

// ---- Loading and dealing ----

void HidenSceneBase::InitScene() {
    HoGameScene::InitScene();
    m_remaining.clear();
    CreateSlotTexts();
    const int state = GetSceneInt(kStateKey, 0);
    // A search that dealt before it kept its own values finds them under the bare object names.
    if (state != 0 && !GetSceneBool(kOwnDealValuesKey, false)) TakeOverSharedDealValues();
    SetSceneBool(kOwnDealValuesKey, true);
    if (state % 2 != 0)
        RestoreDeal(state);
    else
        DealNew(state);
    for (BaseGameObj* obj : m_remaining)
        obj->SetMouseListener(&m_listener);
    RefreshPanel();
    CreateMissCatcher();
    // A scene that was completed and rewarded has nothing more to give: it stays open, all found, and
    // the back catcher leads out. A deal whose last find was not yet completed (the game quit in the
    // second before) completes now.
    if (m_remaining.empty() && GetSceneInt(kCompleteKey, 0) == 1) return;
    CheckAllFound();
}

void HidenSceneBase::CreateSlotTexts() {
    for (int k = 0; k < kSlotCount; ++k) {
        auto* text = new Text(this);
        text->AddToRender(kHidenBaseHudLevel);
        text->SetFont(std::wstring(L"FONT_Arial16Italics"), kSlotFontSize);
        text->SetAlignment(1);
        text->SetSize(kSlotTextSize, kSlotTextSize);
        text->SetLayer(0);
        text->SetSpacing(kSlotLetterSpacing);
        text->SetColor(HidenPanelSlot::kDoneColor[0], HidenPanelSlot::kDoneColor[1],
                       HidenPanelSlot::kDoneColor[2], HidenPanelSlot::kDoneColor[3]);
        text->SetPosition(kSlotColumns[k / 3], kSlotRows[k % 3]);
        KeepHudObject(text);
        m_slots[static_cast<size_t>(k)].SetText(text);
    }
}

void HidenSceneBase::AddRemaining(BaseGameObj* obj, const std::string& name, int slot) {
    if (!IsRemaining(obj)) m_remaining.push_back(obj);
    m_slots[static_cast<size_t>(slot)].AddName(name);
}

void HidenSceneBase::RestoreDeal(int state) {
    const int pending = 2 * state + 1;
    const int found = 2 * state;
    for (const std::string& name : SceneObjectNames()) {
        const int value = GetDealValue(name);
        if (value == 0) continue;
        int slot = GetDealSlot(name);
        if (slot < 0 || slot >= kSlotCount) {
            logMessage("HidenSceneBase: \"%s\" stands in slot %d, which is no panel slot; slot 0 takes it",
                       name.c_str(), slot);
            slot = 0;
        }
        if (value == pending) {
            AddRemaining(FindObject(name), name, slot);
            m_slots[static_cast<size_t>(slot)].SetDisplayText(GetHidenObjectText(name));
        } else if (value % 2 == 0) {
            HideObjectAndShadow(name);
            // A finished slot keeps its words.
            if (value == found) m_slots[static_cast<size_t>(slot)].SetDisplayText(GetHidenObjectText(name));
        }
    }
}

void HidenSceneBase::DealNew(int state) {
    state += 1;
    SetSceneInt(kStateKey, state);
    SetSceneInt(kCompleteKey, 0);
    int slot = 0;
    // The object list first, in order.
    for (const std::string& name : m_objectList) {
        if (slot >= kSlotCount) return;
        if (FindObject(name) == nullptr) {
            KMiscTools::messageBox("Error generate hiden objects", name.c_str());
            continue;
        }
        if (DealCandidate(name, slot, state)) ++slot;
    }
    if (slot >= kSlotCount) return;
    // The list is used up: the scene's own findable objects fill what is left, each tried once, from a
    // random one on in name order. When they run out too, the deal is what it is.
    KMiscTools::messageBox("Error", "Hidden qwer");
    const std::vector<std::string> names = SceneObjectNames();
    if (names.empty()) return;
    const size_t start = static_cast<size_t>(MTRand::Next()) % names.size();
    for (size_t i = 0; i < names.size() && slot < kSlotCount; ++i)
        if (DealCandidate(names[(start + i) % names.size()], slot, state)) ++slot;
    if (slot < kSlotCount)
        logMessage("HidenSceneBase: \"%s\" has findable objects for %d of the %d panel slots",
                   m_sceneName.c_str(), slot, kSlotCount);
}

bool HidenSceneBase::DealCandidate(const std::string& name, int slot, int state) {
    const std::string kind = GetNameThirdField(name);
    if (!IsFindableKind(kind) || IsCatcherNode(name)) return false;
    if (GetDealValue(name) != 0) return false;
    BaseGameObj* obj = FindObject(name);
    if (obj == nullptr || IsRemaining(obj)) return false;

    auto deal = [&](BaseGameObj* member, const std::string& memberName) {
        SetDealValue(memberName, 2 * state + 1);
        SetDealSlot(memberName, slot);
        AddRemaining(member, memberName, slot);
    };
    if (kind == "o") {
        deal(obj, name);
    } else {
        // Every member of the group fills this one slot.
        for (const auto& [memberName, member] : m_objectsByName)
            if (GetNameThirdField(memberName) == kind && !IsCatcherNode(memberName) && !IsRemaining(member))
                deal(member, memberName);
    }
    HidenPanelSlot& target = m_slots[static_cast<size_t>(slot)];
    target.SetDisplayText(GetHidenObjectText(name));
    if (target.GetText() != nullptr) target.GetText()->SetText(target.GetDisplayText());
    return true;
}

void HidenSceneBase::RefreshPanel() {
    for (HidenPanelSlot& slot : m_slots)
        slot.Refresh();
}

// ---- Finding ----

void HidenSceneBase::FindHidenObject(BaseGameObj* obj) {
    if (obj == nullptr || !IsRemaining(obj)) return;
    std::erase(m_remaining, obj);
    Conceal(FindShadowOf(obj));
    const std::string name = GetObjectName(obj);
    const std::wstring text = GetHidenObjectText(name);
    auto* hiden = dynamic_cast<HidenObj*>(obj);

    // The slot it was dealt into; else the first whose words are its words (two objects of one text
    // in two slots each find their own).
    HidenPanelSlot* slot = nullptr;
    for (HidenPanelSlot& candidate : m_slots)
        if (candidate.HasName(name)) {
            slot = &candidate;
            break;
        }
    for (HidenPanelSlot& candidate : m_slots)
        if (slot == nullptr && candidate.IsUsed() && candidate.GetDisplayText() == text) slot = &candidate;
    if (slot != nullptr) {
        m_misclickCount = 0;
        if (hiden != nullptr) {
            // Above everything while its effect plays.
            RemoveFromRender(obj);
            AddToRender(obj, kHidenBaseHudLevel);
            KeepWithScene(obj);
            hiden->SetSlot(slot);
            const Text* slotText = slot->GetText();
            hiden->PlayFoundEffect(slotText != nullptr ? slotText->GetX() : obj->GetX(),
                                   slotText != nullptr ? slotText->GetY() : obj->GetY());
        } else {
            // An object the factory built for its node type has no effects of its own: it goes at once.
            Conceal(obj);
            SetDealValue(name, 2 * GetDealState());
            slot->RemoveName(name);
            slot->Refresh();
            CheckAllFound();
        }
        PlaySound("misc/ho_found");
    } else {
        // No slot asks for it: it only leaves the deal.
        Conceal(obj);
        CheckAllFound();
    }
    if (hiden != nullptr) OnObjectFound(hiden);
}

void HidenSceneBase::FindAllObjects() {
    const std::vector<BaseGameObj*> remaining = m_remaining;
    for (BaseGameObj* obj : remaining)
        FindHidenObject(obj);
}

void HidenSceneBase::CheckAllFound() {
    if (!m_remaining.empty()) return;
    SetGuiLevel(kModalLevel);
    ClearEvents();
    PostSceneEvent(kCompleteEvent, kCompleteDelay);
}

void HidenSceneBase::OnComplete() {
    ClearEvents();
    if (GetSceneInt(kCompleteKey, 0) == 1 || m_objectList.empty()) {
        // Rewarded before (or nothing to reward): the scene only opens up again.
        SetGuiLevel(0);
        return;
    }
    PlaySound("misc/item_recieve");
    SetSceneInt(kCompleteKey, 1);
    const std::string itemId = WStringToString(ItemIdFromObjectName(m_objectList.front()));
    KeySceneHud::Get().OpenHidenCompleteWindow(*this, itemId);
    if (!GetSceneBool(kSkipAchievementKey, false))
        AdvanceAchievement(kHidenAchievementCounter, kShowInThisScene);
}

// ---- Containers ----

void HidenSceneBase::SetObjectInContainer(const std::string& name, bool inContainer) {
    if (auto* obj = FindObjectAs<HidenObj>(name)) obj->SetInContainer(inContainer);
    RefreshPanel();
}

bool IsHidenObjInContainer(HidenSceneBase* scene, const std::string& name) {
    if (scene == nullptr) return false;
    const auto* obj = scene->FindObjectAs<HidenObj>(name);
    return obj != nullptr && obj->IsInContainer();
}

// ---- Hints and misses ----

bool HidenSceneBase::OnHintRequest(bool& handled, FPoint& point) {
    SetSceneBool(kSkipAchievementKey, true);
    if (m_remaining.empty()) {
        m_hintTargetName.clear();
        handled = false;
        point = FPoint{0.0f, 0.0f};
        return false;
    }
    BaseGameObj* target = m_remaining[static_cast<size_t>(std::rand()) % m_remaining.size()];
    handled = true;
    point = FPoint{target->GetX(), target->GetY()};
    m_hintTargetName = GetObjectName(target);
    return true;
}

void HidenSceneBase::ShowHintEffectAt(float x, float y) {
    if (m_hintButton != nullptr) m_hintButton->ShowHintEffectAt(x, y);
}

void HidenSceneBase::ForgiveMissClick() {
    if (m_misclickCount > 0) --m_misclickCount;
}

} // namespace Tide
