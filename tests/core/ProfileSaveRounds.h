#pragma once
// The saves of the crash-safety test, shared by the test and the saving helper it kills: every
// value of one save carries the save's round number, so a file that mixes two saves shows.
#include "core/Profile.h"

#include <string>

namespace profilecrash {

constexpr int kValues = 40;

inline std::wstring key(int i) {
    return L"v" + std::to_wstring(i);
}
inline std::wstring text(int round) {
    return L"save " + std::to_wstring(round) + std::wstring(400, L'.');
}

inline void fill(Tide::Profile& p, int round) {
    p.SetInt(L"round", round);
    for (int i = 0; i < kValues; ++i)
        p.SetInt(key(i), round);
    p.SetFloat(L"half", round + 0.5);
    p.SetBool(L"odd", round % 2 == 1);
    p.SetString(L"text", text(round));
}

// The round the profile holds, or -1 when its values do not all belong to one save.
inline int roundOf(Tide::Profile& p) {
    const int round = p.GetInt(L"round", -1);
    for (int i = 0; i < kValues; ++i)
        if (p.GetInt(key(i), -2) != round) return -1;
    if (p.GetFloat(L"half", 0) != round + 0.5 || p.GetBool(L"odd", false) != (round % 2 == 1) ||
        p.GetString(L"text", L"") != text(round))
        return -1;
    return round;
}

} // namespace profilecrash
