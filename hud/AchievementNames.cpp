/*
 * Answers name, picture and rectangle questions about achievement pop-ups from one constant table.
 * The name and picture lookups go in by counter and tier through Find, while the rectangle lookups
 * go in by picture id through FindImage, which also knows the pop-up window's own row. A caller
 * therefore first turns counter and tier into a picture id and then asks for that id's rectangle.
 * Nothing here keeps state, and a failed lookup comes back as an empty string or a zero rectangle.
 */
#include "hud/AchievementNames.h"

namespace Tide {

// Namespace-scope constants are private to their file by default in C++; the extern declaration in
// the header is what makes this one visible to other files.
const wchar_t* const kAchievementWindowImage = L"IMAGE_found_achive_score_window_f_rect";

namespace {

// One row per counter and tier. The two strings must not be null, since the lookups build a
// std::wstring straight from them.
struct Entry {
    int counter;
    int tier;
    const wchar_t* nameKey;
    const wchar_t* image;
    float x, y, width, height;
};

// Position is the centre: the first row, 862, 149 with 112 x 78, covers x 806 to 918 and y 110 to
// 188.
constexpr Entry kEntries[] = {
    {0, 0, L"TT_ACHIEVE_COLLECTED_ALL_HIDDEN_ITEMS", L"IMAGE_25turtles_f_rect", 862, 149, 112, 78},
    {1, 0, L"TT_ACHIEVE_COMPLETE_SE", L"IMAGE_done_SE_f_rect", 860, 149, 88, 110},
    {2, 0, L"TT_ACHIEVE_COLLECTED_ALL_ACHIEVEMENTS", L"IMAGE_all_achives_f_rect", 862, 151, 96, 120},
    {3, 0, L"TT_ACHIEVE_COMPLETE_CE", L"IMAGE_done_CE_f_rect", 861, 145, 106, 66},
    {4, 0, L"TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_1", L"IMAGE_HO_noSkip_f_rect", 850, 150, 84, 78},
    {4, 1, L"TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_3", L"IMAGE_3HO_noSkip_f_rect", 858, 144, 106, 94},
    {4, 2, L"TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_5", L"IMAGE_5HO_noSkip_f_rect", 856, 144, 106, 60},
    {4, 3, L"TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_10", L"IMAGE_10HO_noSkip_f_rect", 860, 150, 112, 70},
    {5, 0, L"TT_ACHIEVE_COMPLETE_GAME", L"IMAGE_done_CE_SE_f_rect", 861, 152, 118, 80},
    {6, 0, L"TT_ACHIEVE_COMPLETE_MG_WITHOUT_SKIP_1", L"IMAGE_MG_noSkip_f_rect", 853, 146, 58, 48},
    {6, 1, L"TT_ACHIEVE_COMPLETE_MG_WITHOUT_SKIP_3", L"IMAGE_3MG_noSkip_f_rect", 853, 149, 76, 66},
    {6, 2, L"TT_ACHIEVE_COMPLETE_MG_WITHOUT_SKIP_5", L"IMAGE_5MG_noSkip_f_rect", 850, 148, 78, 86},
    {6, 3, L"TT_ACHIEVE_COMPLETE_MG_WITHOUT_SKIP_10", L"IMAGE_10MG_noSkip_f_rect", 855, 145, 78, 104},
    {7, 0, L"TT_ACHIEVE_FRIENDS_WITH_DOLPHINS", L"IMAGE_friendship_dolphin_f_rect", 841, 164, 86, 124},
    {8, 0, L"TT_ACHIEVE_DOLORES_REMEMBERED", L"IMAGE_remember_Dolores_f_rect", 863, 150, 96, 84},
    {9, 0, L"TT_ACHIEVE_REMEMBER_VASCO", L"IMAGE_remember_Vasco_f_rect", 866, 145, 120, 96},
    {10, 0, L"TT_ACHIEVE_GOT_SCARLET_FLOWER", L"IMAGE_found_flower_f_rect", 863, 144, 84, 94},
    {11, 0, L"TT_ACHIEVE_CREATED_DOLPHIN_WHISTLE", L"IMAGE_create_whistle_f_rect", 844, 144, 74, 78},
    {12, 0, L"TT_ACHIEVE_GET_CRYSTAL", L"IMAGE_found_crystall_f_rect", 847, 140, 134, 172},
    {13, 0, L"TT_ACHIEVE_REMEMBERED_BALTHAZAR", L"IMAGE_remember_Baltazar_f_rect", 855, 140, 96, 92},
    {14, 0, L"TT_ACHIEVE_REPAIRED_SOURCE", L"IMAGE_clean_spring_f_rect", 856, 145, 78, 88},
    {15, 0, L"TT_ACHIEVE_DOLORES_SAVED", L"IMAGE_rescue_Dolores_f_rect", 858, 145, 66, 88},
    {16, 0, L"TT_ACHIEVE_VASCO_DEFEATED", L"IMAGE_win_Vasco_f_rect", 859, 146, 94, 98},
};

// Kept out of kEntries so that no counter can reach it. Its image text must equal
// kAchievementWindowImage, or the window's rectangle is not found.
constexpr Entry kWindow{-1, 0, L"", L"IMAGE_found_achive_score_window_f_rect", 967, 126, 390, 248};

bool HasTiers(int counter) {
    return counter == 4 || counter == 6;
}

// Find(4, 2) gives the "HINT_5" row and Find(4, 4) null, while Find(7, 3) falls back to tier 0 and
// gives the dolphin row.
const Entry* Find(int counter, int tier) {
    if (HasTiers(counter)) {
        if (tier < 0 || tier > 3) return nullptr;
    } else {
        tier = 0;
    }
    for (const Entry& entry : kEntries)
        if (entry.counter == counter && entry.tier == tier) return &entry;
    return nullptr;
}

const Entry* FindImage(const std::wstring& imageId) {
    if (imageId == kWindow.image) return &kWindow;
    for (const Entry& entry : kEntries)
        if (imageId == entry.image) return &entry;
    return nullptr;
}

} // namespace

// The tier comes first here but second in AchievementImageName, and both are ints, so the compiler
// accepts swapped arguments: AchievementName(2, 4) and AchievementImageName(4, 2) belong to the
// same achievement.
std::wstring AchievementName(int tier, int counter) {
    const Entry* entry = Find(counter, tier);
    return entry != nullptr ? entry->nameKey : L"";
}

std::wstring AchievementImageName(int counter, int tier) {
    const Entry* entry = Find(counter, tier);
    return entry != nullptr ? entry->image : L"";
}

// All four outputs are written in either case, so callers need not initialise them.
bool AchievementImageRect(const std::wstring& imageId, float& x, float& y, float& width, float& height) {
    const Entry* entry = FindImage(imageId);
    x = entry != nullptr ? entry->x : 0.0f;
    y = entry != nullptr ? entry->y : 0.0f;
    width = entry != nullptr ? entry->width : 0.0f;
    height = entry != nullptr ? entry->height : 0.0f;
    return entry != nullptr;
}

// An unknown id gives (0, 0) here; only AchievementImageRect's result tells that a picture is
// missing.
FPoint GetAchievementImagePos(const std::wstring& imageId) {
    FPoint pos, size;
    AchievementImageRect(imageId, pos.x, pos.y, size.x, size.y);
    return pos;
}

FPoint GetAchievementImageSize(const std::wstring& imageId) {
    FPoint pos, size;
    AchievementImageRect(imageId, pos.x, pos.y, size.x, size.y);
    return size;
}

} // namespace Tide
