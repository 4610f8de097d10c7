#pragma once
#include <cstddef>
#include <map>
#include <set>

namespace Tide {

class HintObj;
class HintSystemListener;

// The hint service of the game: hint objects by id, the hint being shown and the listeners told of
// changes. The game application owns one for the whole run.
// This is the least form until the hint system is built: it starts empty and stays so.
class HintSystem {
public:
    HintSystem();
    ~HintSystem();
    HintSystem(const HintSystem&) = delete;
    HintSystem& operator=(const HintSystem&) = delete;

    int GetCurrentHintId() const { return mCurrentHintId; }
    size_t GetHintCount() const { return mHints.size(); }

private:
    std::map<int, HintObj*> mHints;
    int mCurrentHintId = -1;
    std::set<HintSystemListener*> mListeners;
};

} // namespace Tide
