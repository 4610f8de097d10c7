#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Tide {

// The frames of an image player and the order it shows them in. Each frame is an image with its own
// centre, size, layer and order key; the play order is a list of frame indices built from a short
// text ("0-3,2^2", "door01-door05,door03^4"). Frame ids are unique: the first frame added under an
// id wins.
//
// The play-order text: tokens separated by ',' (spaces and tabs are ignored, empty tokens skipped).
// A token X^n repeats X n times; A-B counts from A to B (up or down, both ends included) and
// A-B-C... goes on from each number to the next. In id mode the parts of a range share a prefix and
// a suffix around their numbers ("door09-door11" gives door9, door10, door11); an id that holds a
// minus writes it "%-". In index mode tokens are frame indices.
class ImagePlayerData {
public:
    // One frame: the image, its centre and size, its layer and its order key.
    struct Frame {
        std::wstring imageId;
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
        int layer = 0;
        int orderKey = 0;
    };

    // Told each plain token the play-order text expands to.
    class AddAnimationListener {
    public:
        virtual ~AddAnimationListener() = default;
        virtual void OnToken(ImagePlayerData& data, const std::wstring& token) = 0;
    };
    // Tokens are frame ids ('@' stands for an escaped minus).
    class AddAnimationByIdListener : public AddAnimationListener {
    public:
        void OnToken(ImagePlayerData& data, const std::wstring& token) override;
    };
    // Tokens are frame indices: digits only, below the frame count.
    class AddAnimationByIndexListener : public AddAnimationListener {
    public:
        void OnToken(ImagePlayerData& data, const std::wstring& token) override;
    };

    // The longest play order a text may build, and the most tokens it may expand to; the rest is
    // dropped with a log line (a "0^999999999" in a scene file must not eat the memory or the time).
    static constexpr size_t kMaxPlayOrder = 20000;
    static constexpr size_t kMaxTokens = 4 * kMaxPlayOrder;
    // Numbers of ranges and repeat counts above this are not numbers.
    static constexpr long kMaxNumber = 999999999;
    // Stands for an escaped minus ("%-") while a text is parsed.
    static constexpr wchar_t kEscapedMinus = L'@';

    // Appends a frame unless its id is already there; the play order is emptied either way.
    void AddFrame(const std::wstring& imageId, int layer, int orderKey, float x, float y, float width,
                  float height);
    void AddAnimationById(const std::wstring& text);
    void AddAnimationByIndex(const std::wstring& text);
    void AddAnimation(const std::wstring& text, AddAnimationListener& listener, bool indexMode);
    // The index of the frame with that id ('@' read as '-'), or -1.
    int FindFrameNormalized(const std::wstring& id) const;
    // Appends a frame index to the play order (up to kMaxPlayOrder); false when it is full.
    bool AppendToPlayOrder(int index);

    const std::vector<Frame>& GetFrames() const { return m_frames; }
    std::vector<Frame>& GetFrames() { return m_frames; }
    const std::vector<int>& GetPlayOrder() const { return m_playOrder; }
    // What is left of the token budget of the last text.
    size_t GetTokensLeft() const { return m_tokensLeft; }

    // ---- Text pieces (public for the tests) ----

    // X^n with X not empty and n digits only: X and n. A second '^' belongs to n.
    static bool SplitRepeat(const std::wstring& token, std::wstring& part, long& count);
    // Parts between '-'; a '-' that would start a part stays in it.
    static std::vector<std::wstring> SplitDash(const std::wstring& token);
    // Two neighbouring range parts as prefix, number, number, suffix; false when they do not make a
    // range (no number in either, other suffixes, equal numbers).
    static bool SplitRangePair(const std::wstring& a, const std::wstring& b, bool indexMode,
                               std::wstring& prefix, long& first, long& second, std::wstring& suffix);
    // From each number to the next, by one, the shared end once.
    static std::vector<long> ExpandRange(const std::vector<long>& numbers, size_t limit);
    // A text of digits only as a number up to kMaxNumber; -1 otherwise.
    static long ParseDecimal(const std::wstring& text);

private:
    void AddToken(const std::wstring& token, AddAnimationListener& listener, bool indexMode);
    // Hands a token to the listener while the budget lasts; false once the order is full or the
    // budget spent.
    bool Hand(AddAnimationListener& listener, const std::wstring& token);
    void LogOverflow();

    std::vector<Frame> m_frames;
    std::map<std::wstring, int> m_names;
    std::vector<int> m_playOrder;
    bool m_overflowLogged = false;
    size_t m_tokensLeft = 0;
};

} // namespace Tide
