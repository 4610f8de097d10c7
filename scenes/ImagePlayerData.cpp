/*
 * Keeps the frame records of an animation and turns a sequence text into the play order, a list of
 * record indices. AddAnimation cleans the text and cuts it at commas, AddToken expands repeats and
 * ranges, and Hand passes each resulting name or number to a listener, which looks it up and
 * appends the index. Id and index texts share this path and differ in the listener and in how
 * range ends are split. Two limits, on order length and on tokens handed out, bound the work a
 * text can cause.
 */
#include "scenes/ImagePlayerData.h"

#include "engine/KLog.h"

#include <algorithm>

namespace Tide {

namespace {

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// The run of digits of `text` from `from` on.
std::wstring DigitsFrom(const std::wstring& text, size_t from) {
    // The result is empty when no digit stands at `from`. `from` may equal the length of the text
    // but not exceed it, or substr throws.
    size_t end = from;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return text.substr(from, end - from);
}

} // namespace

// ---- Frames ----

void ImagePlayerData::AddFrame(const std::wstring& imageId, int layer, int orderKey, float x, float y,
                               float width, float height) {
    // Cleared even when the id turns out to be a duplicate, so a sequence has to be set again
    // after any AddFrame call.
    m_playOrder.clear();
    // The first frame with an id wins; a repeat neither replaces it nor adds a record.
    if (m_names.count(imageId) != 0) return;
    // Taken before the push_back below, so it equals the index the new record will have.
    m_names[imageId] = static_cast<int>(m_frames.size());
    Frame frame;
    frame.imageId = imageId;
    frame.x = x;
    frame.y = y;
    frame.width = width;
    frame.height = height;
    frame.layer = layer;
    frame.orderKey = orderKey;
    m_frames.push_back(frame);
}

int ImagePlayerData::FindFrameNormalized(const std::wstring& id) const {
    std::wstring normal = id;
    // AddAnimation swapped each escaped minus for a placeholder to hide it from range splitting.
    // Here it turns back into the '-' that the stored id contains.
    std::replace(normal.begin(), normal.end(), kEscapedMinus, L'-');
    const auto it = m_names.find(normal);
    return it == m_names.end() ? -1 : it->second;
}

bool ImagePlayerData::AppendToPlayOrder(int index) {
    if (m_playOrder.size() >= kMaxPlayOrder) {
        LogOverflow();
        return false;
    }
    m_playOrder.push_back(index);
    return true;
}

void ImagePlayerData::LogOverflow() {
    // AddAnimation resets the flag, so each sequence text logs at most one warning however many
    // tokens are dropped.
    if (!m_overflowLogged)
        logMessage("Tide::ImagePlayerData::AddAnimation: WARNING : play order longer than %zu frames or %zu "
                   "tokens, the rest is dropped.",
                   kMaxPlayOrder, kMaxTokens);
    m_overflowLogged = true;
}

// True means the token reached the listener, not that a frame was added. Unknown tokens use up the
// allowance as well, so a text full of them still comes to an end.
bool ImagePlayerData::Hand(AddAnimationListener& listener, const std::wstring& token) {
    if (m_playOrder.size() >= kMaxPlayOrder || m_tokensLeft == 0) {
        LogOverflow();
        return false;
    }
    --m_tokensLeft;
    listener.OnToken(*this, token);
    return true;
}

// ---- Play order ----

void ImagePlayerData::AddAnimationByIdListener::OnToken(ImagePlayerData& data, const std::wstring& token) {
    // An id with no record gives -1 and is skipped silently; the rest of the sequence still plays.
    const int index = data.FindFrameNormalized(token);
    if (index >= 0) data.AppendToPlayOrder(index);
}

void ImagePlayerData::AddAnimationByIndexListener::OnToken(ImagePlayerData& data, const std::wstring& token) {
    const long index = ParseDecimal(token);
    if (index >= 0 && index < static_cast<long>(data.GetFrames().size()))
        data.AppendToPlayOrder(static_cast<int>(index));
}

void ImagePlayerData::AddAnimationById(const std::wstring& text) {
    AddAnimationByIdListener listener;
    AddAnimation(text, listener, false);
}

void ImagePlayerData::AddAnimationByIndex(const std::wstring& text) {
    AddAnimationByIndexListener listener;
    AddAnimation(text, listener, true);
}

// Replaces the old order rather than extending it. With ids a1, a2, a3 and b on record,
// "a1-a3,b^2" gives the records of a1, a2, a3, b, b.
void ImagePlayerData::AddAnimation(const std::wstring& text, AddAnimationListener& listener, bool indexMode) {
    m_playOrder.clear();
    m_overflowLogged = false;
    m_tokensLeft = kMaxTokens;
    if (text.empty()) return;
    // An escaped minus is no range dash; blanks go.
    std::wstring clean;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // The two characters "%-" become one placeholder, and the extra step skips the dash. A '%'
        // before anything else is kept as it is.
        if (c == L'%' && i + 1 < text.size() && text[i + 1] == L'-') {
            clean.push_back(kEscapedMinus);
            ++i;
        } else if (c != L' ' && c != L'\t') {
            clean.push_back(c);
        }
    }
    size_t start = 0;
    while (start <= clean.size() && m_playOrder.size() < kMaxPlayOrder && m_tokensLeft > 0) {
        size_t end = clean.find(L',', start);
        if (end == std::wstring::npos) end = clean.size();
        // Empty pieces, as in "1,,2" or after a trailing comma, are passed over.
        if (end > start) AddToken(clean.substr(start, end - start), listener, indexMode);
        start = end + 1;
    }
}

// Tries a repeat first, then a plain token, then a range. A repeat covers one name only: in
// "1-3^2" the part "1-3" is handed over whole and not expanded.
void ImagePlayerData::AddToken(const std::wstring& token, AddAnimationListener& listener, bool indexMode) {
    std::wstring part;
    long count = 0;
    if (SplitRepeat(token, part, count)) {
        for (long i = 0; i < count; ++i) {
            const size_t before = m_playOrder.size();
            // A token that adds nothing once adds nothing the other times either.
            if (!Hand(listener, part) || m_playOrder.size() == before) break;
        }
        return;
    }
    const std::vector<std::wstring> parts = SplitDash(token);
    // A token with no inner dash, or only a leading or trailing one, is looked up whole as a name.
    if (parts.size() < 2) {
        Hand(listener, token);
        return;
    }
    std::wstring prefix, suffix;
    std::vector<long> numbers;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        std::wstring pairPrefix, pairSuffix;
        long first = 0, second = 0;
        // One bad pair drops the entire token. Nothing has been handed over yet, because expansion
        // starts only after all pairs have passed.
        if (!SplitRangePair(parts[i], parts[i + 1], indexMode, pairPrefix, first, second, pairSuffix)) return;
        if (i == 0) {
            prefix = pairPrefix;
            suffix = pairSuffix;
            numbers.push_back(first);
        } else if (pairPrefix != prefix || pairSuffix != suffix) {
            return;
        }
        numbers.push_back(second);
    }
    // The limit is applied while the list is built, so a range with ends far apart cannot fill
    // memory before Hand refuses it.
    for (long n : ExpandRange(numbers, std::min(m_tokensLeft, kMaxPlayOrder)))
        if (!Hand(listener, prefix + std::to_wstring(n) + suffix)) break;
}

// ---- Text pieces ----

bool ImagePlayerData::SplitRepeat(const std::wstring& token, std::wstring& part, long& count) {
    const size_t caret = token.find(L'^');
    // A caret at the very start, or one not followed purely by digits, makes no repeat, and the
    // token goes on as an ordinary name.
    if (caret == std::wstring::npos || caret == 0) return false;
    const std::wstring digits = token.substr(caret + 1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return false;
    part = token.substr(0, caret);
    const long n = ParseDecimal(digits);
    // Beyond the longest play order a count changes nothing.
    count = n < 0 ? static_cast<long>(kMaxPlayOrder) : std::min(n, static_cast<long>(kMaxPlayOrder));
    return true;
}

std::vector<std::wstring> ImagePlayerData::SplitDash(const std::wstring& token) {
    std::vector<std::wstring> parts;
    std::wstring current;
    for (wchar_t c : token) {
        // A dash splits only after some text, so "a--b" gives "a" and "-b", and a leading dash
        // stays in its piece.
        if (c == L'-' && !current.empty()) {
            parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

bool ImagePlayerData::SplitRangePair(const std::wstring& a, const std::wstring& b, bool indexMode,
                                     std::wstring& prefix, long& first, long& second, std::wstring& suffix) {
    size_t common = 0;
    // For "leaf10.png-leaf13.png" the common part is "leaf1", the numbers are 0 and 3 and the
    // suffix is ".png". Index mode leaves it at 0, so "1-12" compares the whole numbers 1 and 12.
    if (!indexMode)
        while (common < a.size() && common < b.size() && a[common] == b[common])
            ++common;
    const std::wstring digitsA = DigitsFrom(a, common);
    const std::wstring digitsB = DigitsFrom(b, common);
    if (digitsA.empty() || digitsB.empty()) return false;
    const std::wstring restA = a.substr(common + digitsA.size());
    const std::wstring restB = b.substr(common + digitsB.size());
    if (restA != restB) return false;
    first = ParseDecimal(digitsA);
    second = ParseDecimal(digitsB);
    if (first < 0 || second < 0 || first == second) return false;
    prefix = a.substr(0, common);
    suffix = restA;
    return true;
}

// Walks from each number to the next, up or down, without repeating the turning points: 1, 3, 1
// gives 1, 2, 3, 2, 1.
std::vector<long> ImagePlayerData::ExpandRange(const std::vector<long>& numbers, size_t limit) {
    std::vector<long> out;
    if (numbers.empty() || limit == 0) return out;
    out.push_back(numbers[0]);
    for (size_t i = 1; i < numbers.size() && out.size() < limit; ++i) {
        long value = numbers[i - 1];
        const long target = numbers[i];
        const long step = target > value ? 1 : -1;
        while (value != target && out.size() < limit) {
            value += step;
            out.push_back(value);
        }
    }
    return out;
}

long ImagePlayerData::ParseDecimal(const std::wstring& text) {
    if (text.empty()) return -1;
    long value = 0;
    for (wchar_t c : text) {
        if (!IsDigit(c)) return -1;
        value = value * 10 + (c - L'0');
        // Checked after every digit, so a long run of digits stops early instead of overflowing.
        // Callers see the same -1 for empty text, a non-digit and a number too large.
        if (value > kMaxNumber) return -1;
    }
    return value;
}

} // namespace Tide
