// Feeds outside bytes, as the play-order text of a scene file's image animation, to the image
// player's reader, in both of its modes. Every index it keeps names a frame, the order never grows
// past its limit, and a text repeated after a comma gives its order twice.
#include "scenes/ImagePlayerData.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace Tide;

namespace {

ImagePlayerData Frames() {
    ImagePlayerData data;
    for (const wchar_t* id :
         {L"f0", L"f1", L"f2", L"f10", L"a-b", L"door01", L"door02", L"door03", L"x1y", L"x2y", L"0", L"1"})
        data.AddFrame(id, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f);
    return data;
}

std::vector<int> Order(const std::wstring& text, bool indexMode, size_t* tokensUsed = nullptr) {
    ImagePlayerData data = Frames();
    if (indexMode)
        data.AddAnimationByIndex(text);
    else
        data.AddAnimationById(text);
    if (tokensUsed != nullptr) *tokensUsed = ImagePlayerData::kMaxTokens - data.GetTokensLeft();
    const std::vector<int>& order = data.GetPlayOrder();
    if (order.size() > ImagePlayerData::kMaxPlayOrder) std::abort();
    for (int index : order)
        if (index < 0 || index >= int(data.GetFrames().size())) std::abort();
    return order;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::wstring text;
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    for (bool indexMode : {true, false}) {
        size_t tokensUsed = 0;
        const std::vector<int> once = Order(text, indexMode, &tokensUsed);
        // Small orders of texts within half the token budget only: larger ones may stop at a limit
        // the second time.
        if (once.size() > 100 || size > 64 || 2 * tokensUsed > ImagePlayerData::kMaxTokens) continue;
        std::vector<int> twice = once;
        twice.insert(twice.end(), once.begin(), once.end());
        if (Order(text + L"," + text, indexMode) != twice) std::abort();
    }
    return 0;
}
