#pragma once
#include "framework/BaseGameObj.h"
#include "menus/CreditsScene.h"

#include <string>

namespace Tide {

class TextML;

// One text entry of the credits: a heading over two columns, the roles right-aligned on the left and
// the names left-aligned on the right, all in white "FONT_Georgia32" in layer 23. The entry's text
// comes from the string table and is laid out by SplitText.
class CreditsScene::TitleCloud : public BaseGameObj {
public:
    // A credit text split into what the entry shows.
    struct Parts {
        std::wstring heading;
        std::wstring left;
        std::wstring right;
    };

    // Builds the entry for `key` (nothing more for an empty key) and lays it out.
    TitleCloud(CreditsScene* scene, const std::string& key, int entryId);

    // The text's parts. The body is what follows the last "|", the heading what lies between that
    // "|" and the one before it (or the start); without a "|" the heading is empty. Each body row
    // puts what comes before its first space into the left column and the rest into the right one;
    // spaces are dropped, an underscore stands for a space, and every row ends with a line break in
    // both columns. A last row without its line break is kept as if it had one; carriage returns
    // are dropped.
    static Parts SplitText(const std::wstring& text);

    void Draw(Graphics&) override {}

    int GetEntryId() const { return m_entryId; }
    TextML* GetHeading() const { return m_heading; }
    TextML* GetLeftColumn() const { return m_left; }
    TextML* GetRightColumn() const { return m_right; }

private:
    void LayoutText(const std::string& key);

    CreditsScene* m_scene;
    int m_entryId;
    TextML* m_heading = nullptr;
    TextML* m_left = nullptr;
    TextML* m_right = nullptr;
};

} // namespace Tide
