#include "scenes/QuenScene.h"

#include "app/TideAppBase.h"
#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "framework/AnimSprite.h"
#include "framework/BaseGameObj.h"
#include "framework/Graphics.h"
#include "framework/ResourceManager.h"
#include "framework/Sprite.h"
#include "framework/TideFont.h"
#include "scenes/QuenSceneInternal.h"

#include <algorithm>
#include <cmath>

namespace Tide {

using namespace quenscene;

// ---- Construction ----

QuenScene::QuenScene(TideAppBase* app) : m_app(app) {
    const int width = app != nullptr ? app->GetWidth() : 1024;
    const int height = app != nullptr ? app->GetHeight() : 768;
    Widget::Resize(0, 0, width, height);
    RecomputeScales();
    SyncClocks();
    lastMouseScene = FPoint{m_lastScenePointerX, m_lastScenePointerY};
    if (app == nullptr) return;
    ResourceManager* resources = app->GetResourceManager();
    if (resources != nullptr) m_defaultFont = resources->GetFont(L"FONT_DEFAULT");
    TideFont* font = m_defaultFont.Get();
    if (font == nullptr || font->GetTextFace() == nullptr) {
        KMiscTools::messageBox("Error", "<FONT_DEFAULT> not loaded");
        app->Quit();
        return;
    }
    defaultFont = font;
}

QuenScene::~QuenScene() {
    delete m_cursorSprite;
    m_cursorSprite = nullptr;
    // World objects and objects handed over for deletion are the scene's; the GUI levels' objects
    // belong to whoever made them.
    std::vector<BaseGameObj*> doomed(m_worldObjects.rbegin(), m_worldObjects.rend());
    for (BaseGameObj* obj : m_pendingDeletions)
        if (!ListHas(doomed, obj)) doomed.push_back(obj);
    m_worldObjects.clear();
    for (auto& layer : m_layers)
        layer.clear();
    m_pendingDeletions.clear();
    m_mouseList.clear();
    for (BaseGameObj* obj : doomed)
        delete obj;
}

void QuenScene::InitOnAdd() {
    OnSceneAdded();
    FlushPendingObjects();
}

// ---- Queuing ----

bool QuenScene::AddToRender(BaseGameObj* obj, int guiLevel) {
    if (obj == nullptr) return false;
    obj->mPendingAdd = true;
    obj->mInRender = true;
    obj->mEverRendered = true;
    if (guiLevel < 0 || guiLevel > 4) {
        KMiscTools::messageBox("Error", "QuenScene::AddToRender --> левый Гуи Слой");
        guiLevel = 0;
    }
    obj->mRenderGroup = guiLevel;
    obj->mPlaceReference = nullptr;
    obj->mPlaceAfter = false;
    m_pendingAdditions.push_back(obj);
    obj->OnAddedToRender();
    return true;
}

bool QuenScene::AddToRenderRelative(BaseGameObj* obj, BaseGameObj* reference, bool after) {
    if (obj == nullptr) return false;
    if (reference == nullptr) return AddToRender(obj, 0);
    if (!AddToRender(obj, reference->mRenderGroup)) return false;
    obj->StoreLayer(reference->GetLayer());
    obj->mPlaceReference = reference;
    obj->mPlaceAfter = after;
    return true;
}

bool QuenScene::RemoveFromRender(BaseGameObj* obj) {
    if (obj == nullptr) return false;
    // The later request wins: a placement asked for earlier in this tick is dropped, so an object
    // added and then removed in one tick is not placed.
    if (EraseAll(m_pendingAdditions, obj)) obj->mPendingAdd = false;
    obj->mRenderRemovalPending = true;
    obj->mInRender = false;
    obj->mRemovalGuiLevel = obj->mRenderGroup;
    m_pendingRemovals.push_back(obj);
    return true;
}

void QuenScene::DeleteObject(BaseGameObj* obj) {
    if (obj == nullptr) return;
    // Handing the same object over twice would delete it twice.
    if (ListHas(m_pendingDeletions, obj)) return;
    obj->mRemovalGuiLevel = obj->mRenderGroup;
    if (obj->mKeyListener) {
        RemoveKeyListener(obj);
        obj->mKeyListener = false;
    }
    obj->OnRemovedFromScene();
    m_pendingDeletions.push_back(obj);
}

bool QuenScene::BringToFront(BaseGameObj* obj) {
    if (obj == nullptr) return false;
    if (obj->mRenderGroup >= 1 && obj->mRenderGroup <= 4) {
        std::list<BaseGameObj*>& list = GuiList(obj->mRenderGroup);
        auto it = std::find(list.begin(), list.end(), obj);
        if (it != list.end()) {
            list.splice(list.end(), list, it);
            return true;
        }
    } else {
        auto it = std::find(m_worldObjects.begin(), m_worldObjects.end(), obj);
        if (it != m_worldObjects.end()) {
            m_worldObjects.splice(m_worldObjects.end(), m_worldObjects, it);
            return true;
        }
    }
    auto pending = std::find(m_pendingAdditions.begin(), m_pendingAdditions.end(), obj);
    if (pending == m_pendingAdditions.end()) return false;
    m_pendingAdditions.erase(pending);
    m_pendingAdditions.push_back(obj);
    return true;
}

bool QuenScene::SetObjectLayer(BaseGameObj* obj, int layer) {
    if (obj == nullptr || !obj->mPlacedInLayer) return false;
    if (obj->mRenderGroup != 0) {
        KMiscTools::messageBox("Error", "QuenScene::SetObjectLayer: Нельзя менять слой у гуи Объекта");
        return false;
    }
    const int current = obj->GetLayer();
    if (layer == current) return true;
    if (layer < 0 || layer >= kLayerCount) {
        KMiscTools::messageBox("Error", "QuenScene::SetObjectLayer: Заоблачный слой");
        return false;
    }
    if (current < 0 || current >= kLayerCount || !EraseFirst(m_layers[current], obj)) {
        KMiscTools::messageBox("Error", "QuenScene::SetObjectLayer: Объекта нет в своем слое");
        return false;
    }
    m_layers[layer].push_back(obj);
    return true;
}

bool QuenScene::EnableObjectMouse(BaseGameObj* obj) {
    if (obj == nullptr) return false;
    EraseAll(m_pendingMouseDisables, obj);
    m_pendingMouseEnables.push_back(obj);
    return true;
}

void QuenScene::DisableObjectMouse(BaseGameObj* obj) {
    if (obj == nullptr) return;
    EraseAll(m_pendingMouseEnables, obj);
    m_pendingMouseDisables.push_back(obj);
}

void QuenScene::AddKeyListener(BaseGameObj* obj) {
    if (obj == nullptr || ListHas(m_keyListeners, obj)) return;
    m_keyListeners.push_back(obj);
}

void QuenScene::RemoveKeyListener(BaseGameObj* obj) {
    EraseAll(m_keyListeners, obj);
}

void QuenScene::RegisterPausable(BaseGameObj* obj) {
    if (obj != nullptr) m_pausable.push_back(obj);
}

void QuenScene::RemovePausableObject(BaseGameObj* obj) {
    EraseFirst(m_pausable, obj);
}

void QuenScene::AppPaused() {
    Widget::AppPaused();
    const std::vector<BaseGameObj*> objects(m_pausable.begin(), m_pausable.end());
    for (BaseGameObj* obj : objects)
        obj->Pause();
}

void QuenScene::AppResumed() {
    Widget::AppResumed();
    const std::vector<BaseGameObj*> objects(m_pausable.begin(), m_pausable.end());
    for (BaseGameObj* obj : objects)
        obj->Resume();
}

// ---- Flush ----

void QuenScene::FlushPendingObjects() {
    while (!m_pendingMouseEnables.empty()) {
        BaseGameObj* obj = m_pendingMouseEnables.back();
        m_pendingMouseEnables.pop_back();
        AddToMouseList(obj);
    }
    while (!m_pendingMouseDisables.empty()) {
        BaseGameObj* obj = m_pendingMouseDisables.back();
        m_pendingMouseDisables.pop_back();
        EraseFirst(m_mouseList, obj);
    }
    while (!m_pendingRemovals.empty()) {
        BaseGameObj* obj = m_pendingRemovals.back();
        m_pendingRemovals.pop_back();
        RemoveObjectNow(obj);
    }
    // Additions in the order they were asked for; one asked for meanwhile comes after them.
    while (!m_pendingAdditions.empty()) {
        std::vector<BaseGameObj*> batch;
        batch.swap(m_pendingAdditions);
        for (BaseGameObj* obj : batch)
            AddObjectNow(obj);
    }
    while (!m_pendingDeletions.empty()) {
        BaseGameObj* obj = m_pendingDeletions.back();
        m_pendingDeletions.pop_back();
        RemoveObjectNow(obj);
        OnObjectDeleted(obj);
        // No list may keep the address once the object is gone.
        EraseAll(m_worldObjects, obj);
        for (auto& layer : m_layers)
            EraseAll(layer, obj);
        for (auto& list : m_guiLists)
            EraseAll(list, obj);
        EraseAll(m_mouseList, obj);
        EraseAll(m_keyListeners, obj);
        EraseAll(m_pausable, obj);
        EraseAll(m_afterCursor, obj);
        EraseAll(m_pendingAdditions, obj);
        EraseAll(m_pendingRemovals, obj);
        EraseAll(m_pendingMouseEnables, obj);
        EraseAll(m_pendingMouseDisables, obj);
        EraseAll(m_pendingDeletions, obj);
        delete obj;
    }
}

bool QuenScene::HasPendingChanges() const {
    return !m_pendingAdditions.empty() || !m_pendingRemovals.empty() || !m_pendingDeletions.empty() ||
           !m_pendingMouseEnables.empty() || !m_pendingMouseDisables.empty();
}

void QuenScene::AddToMouseList(BaseGameObj* obj) {
    // Only world objects that are placed or about to be: a mouse list entry of an object that is
    // not drawn would be hit at its last drawn place.
    if (obj == nullptr || obj->mRenderGroup != 0) return;
    if (!obj->mPlacedInLayer && !obj->mPendingAdd) return;
    if (ListHas(m_mouseList, obj)) return;
    m_mouseList.push_back(obj);
}

bool QuenScene::AddObjectNow(BaseGameObj* obj) {
    obj->mPendingAdd = false;
    const int level = obj->mRenderGroup;
    BaseGameObj* reference = obj->mPlaceReference;
    const bool after = obj->mPlaceAfter;
    obj->mPlaceReference = nullptr;
    if (level >= 1 && level <= 4) {
        std::list<BaseGameObj*>& list = GuiList(level);
        if (ListHas(list, obj)) return false;
        InsertNear(list, obj, reference, after);
        obj->mPlacedInLayer = true;
        return true;
    }
    if (ListHas(m_worldObjects, obj)) return false;
    if (obj->GetLayer() < 0 || obj->GetLayer() >= kLayerCount) obj->StoreLayer(0);
    std::vector<BaseGameObj*>& layer = m_layers[obj->GetLayer()];
    if (ListHas(layer, obj)) return false;
    InsertNear(m_worldObjects, obj, reference, after);
    InsertNear(layer, obj, reference, after);
    obj->mPlacedInLayer = true;
    obj->mInsertionNumber = m_insertionCounter++;
    if (obj->IsMouseEnabled()) AddToMouseList(obj);
    return true;
}

bool QuenScene::RemoveObjectNow(BaseGameObj* obj) {
    obj->mRenderRemovalPending = false;
    const int level = obj->mRemovalGuiLevel >= 0 ? obj->mRemovalGuiLevel : obj->mRenderGroup;
    if (level >= 1 && level <= 4) return EraseFirst(GuiList(level), obj);
    // A world object that leaves is no longer hit, whatever its mouse flag says.
    EraseAll(m_mouseList, obj);
    const int layer = obj->GetLayer();
    if (layer < 0 || layer >= kLayerCount) return false;
    auto world = std::find(m_worldObjects.begin(), m_worldObjects.end(), obj);
    auto inLayer = std::find(m_layers[layer].begin(), m_layers[layer].end(), obj);
    if (world == m_worldObjects.end() || inLayer == m_layers[layer].end()) return false;
    m_worldObjects.erase(world);
    m_layers[layer].erase(inLayer);
    obj->mPlacedInLayer = false;
    return true;
}

std::list<BaseGameObj*>& QuenScene::GuiList(int level) {
    return m_guiLists[static_cast<size_t>(std::clamp(level, 1, 4) - 1)];
}

const std::list<BaseGameObj*>& QuenScene::GetGuiLevelObjects(int level) const {
    return m_guiLists[static_cast<size_t>(std::clamp(level, 1, 4) - 1)];
}

const std::vector<BaseGameObj*>& QuenScene::GetLayer(int layer) const {
    return m_layers[static_cast<size_t>(std::clamp(layer, 0, kLayerCount - 1))];
}

void QuenScene::SetLayerSortMode(int layer, int mode) {
    if (layer < 0 || layer >= kLayerCount) return;
    m_layerSortModes[static_cast<size_t>(layer)] = mode;
}

int QuenScene::GetLayerSortMode(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return 0;
    return m_layerSortModes[static_cast<size_t>(layer)];
}

AnimSprite* QuenScene::CreateAnimObject(const AnimObjectRecord& record) {
    auto* obj = new AnimSprite(this);
    obj->SetPosition(record.x, record.y);
    obj->SetSize(record.width, record.height);
    obj->SetLayer(record.layer);
    obj->PlayAnimation(record.id, true);
    AddToRender(obj, 0);
    return obj;
}

Sprite* QuenScene::CreateSpriteObject(const SpriteObjectRecord& record) {
    auto* obj = new Sprite(this);
    obj->SetPosition(record.x, record.y);
    obj->SetSize(record.width, record.height);
    obj->SetLayer(record.layer);
    obj->SetImage(record.id, record.cel);
    AddToRender(obj, 0);
    return obj;
}

// ---- Drawing ----

namespace {

// Asks the processor for an object's fields two draws before it is drawn (one draw is shorter than
// the wait for memory on this walk). Objects are large and scattered, and the rasteriser's threads
// evict them between frames, so the walk otherwise waits on memory at every object. Only what a
// draw reads is asked for: the base object's first 128 bytes, where it keeps its draw fields, and
// the first fields of the derived object (a sprite's picture and source rectangle). An object
// starts anywhere in a cache line, so each range is asked for at both ends. A hint only: nothing
// is read.
inline void PrefetchForDraw(const BaseGameObj* obj) {
    const char* bytes = reinterpret_cast<const char*>(obj);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 64);
    __builtin_prefetch(bytes + 127);
    __builtin_prefetch(bytes + sizeof(BaseGameObj));
    __builtin_prefetch(bytes + sizeof(BaseGameObj) + 63);
}

// Asks for the first cache line of every object of a layer at once, a layer before the walk
// reaches it. Objects lie scattered over many pages, met cold every frame, and a prefetch waits for
// its page's address to be found; asked together, those searches overlap instead of holding up the
// walk one object at a time. A hint only: nothing is read.
inline void PrefetchLayerStarts(const std::vector<BaseGameObj*>& objects) {
    for (const BaseGameObj* obj : objects)
        __builtin_prefetch(obj);
}

} // namespace

void QuenScene::SortLayer(int layer) {
    std::vector<BaseGameObj*>& objects = m_layers[static_cast<size_t>(layer)];
    const int mode = m_layerSortModes[static_cast<size_t>(layer)];
    if (mode == kSortDepth) {
        // A tie raises the first object of the pair by a hair for good, so that later sorts see a
        // strict order. The raise is applied after the sort: a key that changed during it would
        // break the sort's own ordering.
        std::vector<BaseGameObj*> raised;
        std::sort(objects.begin(), objects.end(), [&raised](BaseGameObj* a, BaseGameObj* b) {
            const double ka = double(a->GetY()) + double(a->GetHalfHeight()) * double(a->mDepthFactor);
            const double kb = double(b->GetY()) + double(b->GetHalfHeight()) * double(b->mDepthFactor);
            if (std::abs(ka - kb) < 1e-8) {
                if (a != b && !ListHas(raised, a)) raised.push_back(a);
                return false;
            }
            return ka < kb;
        });
        for (BaseGameObj* obj : raised)
            obj->NudgeY(0.0005f);
    } else if (mode == kSortOrderKey) {
        std::sort(objects.begin(), objects.end(), [](BaseGameObj* a, BaseGameObj* b) {
            if (a->mOrderKey != b->mOrderKey) return a->mOrderKey > b->mOrderKey;
            return a->mInsertionNumber < b->mInsertionNumber;
        });
    }
}

void QuenScene::Draw(Graphics& g) {
    if (m_closing) return;
    const FRect view{0.0f, 0.0f, float(mWidth), float(mHeight)};
    if (!mHasAlpha) {
        g.SetColor(Color{0, 0, 0, 255});
        g.FillRect(0, 0, mWidth, mHeight);
    }
    for (int layer = kLayerCount - 1; layer >= 0; --layer) {
        SortLayer(layer);
        const std::vector<BaseGameObj*>& objects = m_layers[static_cast<size_t>(layer)];
        if (layer == kLayerCount - 1) PrefetchLayerStarts(objects);
        if (layer > 0) PrefetchLayerStarts(m_layers[static_cast<size_t>(layer - 1)]);
        for (size_t i = 0; i < std::min<size_t>(2, objects.size()); ++i)
            PrefetchForDraw(objects[i]);
        // By index: an object may move itself to another layer while it draws.
        for (size_t i = 0; i < objects.size(); ++i) {
            if (i + 2 < objects.size()) PrefetchForDraw(objects[i + 2]);
            objects[i]->DrawStep(view, g);
        }
    }
    for (BaseGameObj* obj : Snapshot(m_guiLists[3]))
        obj->DrawStep(view, g);
    for (int level = 1; level <= std::min(m_guiLevel, 3); ++level)
        for (BaseGameObj* obj : Snapshot(GuiList(level)))
            obj->DrawStep(view, g);
    if (m_customCursor && m_cursorSprite != nullptr) {
        if (!m_cursorFrozen) {
            m_cursorX = float(KInput::getMouseX());
            m_cursorY = float(KInput::getMouseY());
        }
        if (Contains(int(m_cursorX), int(m_cursorY))) {
            // The offset is in screen pixels; the sprite lives in world coordinates.
            const FPoint at =
                ObjScene::ScreenToScene(m_cursorX + m_cursorOffsetX, m_cursorY + m_cursorOffsetY, false);
            m_cursorSprite->SetSize(m_cursorWidth, m_cursorHeight);
            m_cursorSprite->SetPosition(at.x, at.y);
            m_cursorSprite->DrawStep(view, g);
        }
    }
    for (BaseGameObj* obj : Snapshot(m_afterCursor))
        if (ListHas(m_afterCursor, obj)) obj->DrawStep(view, g);
}

// ---- Views ----

void QuenScene::RecomputeScales() {
    // A widget of no size keeps a scale of 1 so that the mapping stays invertible.
    auto scale = [](int widget, float viewSize) { return widget > 0 ? float(widget) / viewSize : 1.0f; };
    worldView.offsetX = m_worldViewWidth * 0.5f;
    worldView.offsetY = m_worldViewHeight * 0.5f;
    worldView.scaleX = scale(mWidth, m_worldViewWidth);
    worldView.scaleY = scale(mHeight, m_worldViewHeight);
    guiView.offsetX = m_guiViewWidth * 0.5f;
    guiView.offsetY = m_guiViewHeight * 0.5f;
    guiView.scaleX = scale(mWidth, m_guiViewWidth);
    guiView.scaleY = scale(mHeight, m_guiViewHeight);
    designWidth = m_worldViewWidth;
    designHeight = m_worldViewHeight;
}

void QuenScene::NotifyResized() {
    for (auto& list : m_guiLists)
        for (BaseGameObj* obj : Snapshot(list))
            obj->OnScreenResized();
    for (BaseGameObj* obj : Snapshot(m_worldObjects))
        obj->OnScreenResized();
}

void QuenScene::SetViewSize(float width, float height) {
    m_worldViewWidth = width > 4.0f ? width : 4.0f;
    m_worldViewHeight = height > 3.0f ? height : 3.0f;
    RecomputeScales();
    NotifyResized();
}

void QuenScene::SetGuiViewSize(float width, float height) {
    m_guiViewWidth = width > 4.0f ? width : 4.0f;
    m_guiViewHeight = height > 3.0f ? height : 3.0f;
    RecomputeScales();
    NotifyResized();
}

void QuenScene::SetCameraCentre(float x, float y) {
    worldView.cameraX = x;
    worldView.cameraY = y;
}

void QuenScene::SetGuiCameraCentre(float x, float y) {
    guiView.cameraX = x;
    guiView.cameraY = y;
}

void QuenScene::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    RecomputeScales();
    NotifyResized();
}

void QuenScene::SetSize(int width, int height) {
    Resize(0, 0, width, height);
}

// ---- Cursor ----

void QuenScene::CreateCursorSprite() {
    m_cursorSprite = new AnimSprite(this);
    m_cursorWidth = 64.0f;
    m_cursorHeight = 64.0f;
    m_cursorSprite->SetSize(m_cursorWidth, m_cursorHeight);
    if (!m_cursorName.empty()) SetCursor(m_cursorName, 28.0f, 29.0f, 64.0f, 64.0f);
}

void QuenScene::SetCursor(const std::wstring& name, float offsetX, float offsetY, float width, float height) {
    m_cursorName = name;
    m_cursorOffsetX = offsetX;
    m_cursorOffsetY = offsetY;
    m_cursorWidth = width;
    m_cursorHeight = height;
    if (m_cursorSprite == nullptr || name.empty()) return;
    if (name.rfind(L"IMAGE_", 0) == 0)
        m_cursorSprite->SetImage(name);
    else
        m_cursorSprite->PlayAnimation(name, false);
}

void QuenScene::SetCursorName(const std::wstring& name, float offsetX, float offsetY, float, float) {
    SetCursor(name, offsetX, offsetY, 64.0f, 64.0f);
}

} // namespace Tide
