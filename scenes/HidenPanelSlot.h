#pragma once
#include <set>
#include <string>

namespace Tide {

class HidenSceneBase;
class Text;

// One of the twelve text slots of a hidden-object panel: the words of what it asks for, its text
// object, and the names of the scene objects of the slot still to be found (a group has several).
class HidenPanelSlot {
public:
    // Colours: gold while something of the slot can be found, green while all of it still lies in
    // closed containers, black at half alpha once the slot is done.
    static constexpr int kFindableColor[4] = {255, 226, 155, 255};
    static constexpr int kInContainerColor[4] = {83, 177, 102, 255};
    static constexpr int kDoneColor[4] = {0, 0, 0, 128};
    static constexpr float kDoneSeconds = 0.5f;

    HidenPanelSlot() = default;

    void SetScene(HidenSceneBase* scene) { m_scene = scene; }
    HidenSceneBase* GetScene() const { return m_scene; }
    void SetText(Text* text) { m_text = text; }
    Text* GetText() const { return m_text; }
    void SetDisplayText(const std::wstring& text) { m_displayText = text; }
    const std::wstring& GetDisplayText() const { return m_displayText; }

    void AddName(const std::string& name) { m_names.insert(name); }
    void RemoveName(const std::string& name) { m_names.erase(name); }
    bool HasName(const std::string& name) const { return m_names.count(name) != 0; }
    const std::set<std::string>& GetNames() const { return m_names; }
    // A slot with no display text took nothing in this deal.
    bool IsUsed() const { return !m_displayText.empty(); }

    // The slot's text and colour from what it still asks for: the words followed by " x<n>" for two or
    // more, the colour by the containers; a slot with nothing left darkens and fades to half alpha.
    void Refresh();
    // The text shown for `count` objects left.
    static std::wstring FormatText(const std::wstring& displayText, size_t count);

private:
    HidenSceneBase* m_scene = nullptr;
    std::wstring m_displayText;
    Text* m_text = nullptr;
    std::set<std::string> m_names;
};

} // namespace Tide
