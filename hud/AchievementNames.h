#pragma once
#include "core/FPoint.h"

#include <string>

namespace Tide {

// What each achievement is called and which picture its congratulation pop-up shows. Counters 4
// and 6 have four achievements each, chosen by the tier (0 .. 3); every other counter has one and
// ignores the tier. An unknown counter, or a tier outside 0 .. 3 of counters 4 and 6, gives an empty
// string.

// The string-table key of the achievement's name ("TT_ACHIEVE_...").
std::wstring AchievementName(int tier, int counter);
// The pop-up picture id ("IMAGE_..._f_rect").
std::wstring AchievementImageName(int counter, int tier);

// The rectangle of a pop-up picture (or of the pop-up window, "IMAGE_found_achive_score_window_f_rect")
// in the 1280 x 768 design space: centre x, centre y, width, height. False for an unknown id (the
// rectangle is then all zero).
bool AchievementImageRect(const std::wstring& imageId, float& x, float& y, float& width, float& height);
FPoint GetAchievementImagePos(const std::wstring& imageId);
FPoint GetAchievementImageSize(const std::wstring& imageId);

// The pop-up window's own picture id.
extern const wchar_t* const kAchievementWindowImage;

} // namespace Tide
