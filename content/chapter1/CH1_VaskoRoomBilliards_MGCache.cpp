/*
 * Lays out fallen balls as a line of sprites whose places follow from their index. Clear empties
 * the list at once while the sprites may still be fading, so the next Add starts again at the
 * origin. Save writes the count and one type per entry into scene values, and Load rebuilds the
 * column from them through Add; positions are not stored.
 */
#include "content/chapter1/CH1_VaskoRoomBilliards_MGCache.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGPhysics.h"
#include "engine/KLog.h"
#include "framework/Sprite.h"

#include <algorithm>

namespace Tide {

CH1_VaskoRoomBilliards_MG::Cache::Cache(CH1_VaskoRoomBilliards_MG* owner, const std::string& name,
                                        float originX, float originY, float stepX, float stepY)
    : m_owner(owner), m_originX(originX), m_originY(originY), m_stepX(stepX), m_stepY(stepY), m_name(name) {}

void CH1_VaskoRoomBilliards_MG::Cache::Add(int type, float seconds) {
    const float count = float(m_entries.size());
    // The count before the push is the new ball's index: the third ball belongs at origin + 2
    // steps and starts out at origin + 5 steps.
    const float targetX = m_originX + m_stepX * count, targetY = m_originY + m_stepY * count;
    auto* sprite = new Sprite(m_owner);
    m_owner->AddToRender(sprite, 0);
    sprite->SetLayer(kLayer);
    sprite->SetImage(std::string(type == Physics::kRed ? kRedBallImage : kYellowBallImage));
    sprite->SetSize(Physics::kSpriteWidth, Physics::kSpriteHeight);
    sprite->SetPosition(targetX + 3.0f * m_stepX, targetY + 3.0f * m_stepY);
    sprite->SetAlpha(0);
    sprite->FadeTo(255, seconds, 0);
    if (seconds > 0.0f)
        sprite->MoveToEased(0, seconds, targetX, targetY);
    else
        sprite->SetPosition(targetX, targetY);
    m_entries.push_back({sprite, type});
}

void CH1_VaskoRoomBilliards_MG::Cache::Clear(float seconds) {
    for (const Entry& entry : m_entries) {
        entry.sprite->FadeTo(0, seconds, 0);
        entry.sprite->RemoveAfter(seconds);
    }
    m_entries.clear();
}

void CH1_VaskoRoomBilliards_MG::Cache::Save() const {
    SetSceneInt(StringToWString(StrFormat(kCacheCountFormat, m_name.c_str())), int(m_entries.size()));
    // Types stored earlier for a longer column are not erased here; Load reads no further than the
    // saved count.
    for (size_t i = 0; i < m_entries.size(); ++i)
        SetSceneInt(StringToWString(StrFormat(kCacheTypeFormat, m_name.c_str(), int(i))), m_entries[i].type);
}

void CH1_VaskoRoomBilliards_MG::Cache::Load() {
    Clear(0.0f);
    int count = GetSceneInt(StringToWString(StrFormat(kCacheCountFormat, m_name.c_str())), 0);
    // A count out of range is treated as an empty column, so a bad saved value cannot fill the
    // scene with sprites.
    if (count < 0 || count > kMaxBalls) {
        logMessage("CH1_VaskoRoomBilliards_MG::Cache::Load : WARNING : %s holds %d balls; none are laid out.",
                   m_name.c_str(), count);
        count = 0;
    }
    for (int i = 0; i < count; ++i)
        Add(GetSceneInt(StringToWString(StrFormat(kCacheTypeFormat, m_name.c_str(), i)), Physics::kRed),
            0.0f);
}

void CH1_VaskoRoomBilliards_MG::Cache::Forget(const BaseGameObj* sprite) {
    std::erase_if(m_entries, [sprite](const Entry& entry) { return entry.sprite == sprite; });
}

} // namespace Tide
