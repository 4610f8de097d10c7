/*
 * Runs a text command line inside a game scene. Characters and keys edit one pending string;
 * Return splits it into words, looks the first one up among the registered functions and adds what
 * it prints to a growing output list, whose tail is copied into a fixed set of text objects.
 * Opening and closing slide the panel and switch the scene's interface level. The history is
 * static and so shared, while commands and output belong to one console.
 */
#include "hints/DebugConsole.h"

#include "core/CommonHelpers.h"
#include "engine/KEvent.h"
#include "engine/KInput.h"
#include "framework/EaseType.h"
#include "framework/Text.h"
#include "scenes/QuenScene.h"

#include <sstream>

namespace Tide {

namespace {

constexpr int kBackspace = 8;
constexpr int kBackquote = '`';
// Output lines shown under the command line, the newest last.
constexpr size_t kVisibleLines = 16;
constexpr float kLineHeight = 20.0f;
constexpr float kTextFontSize = 16.0f;

Text* MakeLine(QuenScene* scene, BaseGameObj* console, float offsetY) {
    auto* text = new Text(scene);
    text->AddToRender(DebugConsole::kGuiLevel);
    text->SetSize(DebugConsole::kWidth - 40.0f, kLineHeight);
    text->SetFontSize(kTextFontSize);
    text->AttachTo(console, false, false, false, true, 0.0f, offsetY);
    return text;
}

} // namespace

DebugConsole::DebugConsole(QuenScene* scene) : BaseGameObj(scene), m_quenScene(scene) {
    AddToRender(kGuiLevel);
    SetSize(kWidth, kHeight);
    SetPosition(kX, kClosedY);
    SetColor(0, 0, 0, 200);
    // Offsets count from the console's middle: with a height of 384 the top edge is at -192, so
    // the command line sits at -172 and the sixteen output lines run from -152 to 148.
    m_commandText = MakeLine(scene, this, -kHeight / 2.0f + kLineHeight);
    for (size_t i = 0; i < kVisibleLines; ++i)
        m_outputTexts.push_back(MakeLine(scene, this, -kHeight / 2.0f + kLineHeight * float(i + 2)));
}

DebugConsole::~DebugConsole() = default;

void DebugConsole::OnRemovedFromScene() {
    BaseGameObj::OnRemovedFromScene();
    // Once these pointers are dropped, ShowCommandLine and ShowOutput find no text objects and do
    // nothing.
    m_commandText = nullptr;
    m_outputTexts.clear();
}

void DebugConsole::RegisterCommand(const std::wstring& name, Command command) {
    // Registering a name again replaces the earlier function. Run tests for "help" before it looks
    // here, so a command registered under that name is never called.
    m_commands[name] = std::move(command);
}

std::vector<std::wstring>& DebugConsole::History() {
    static std::vector<std::wstring> history;
    return history;
}

// ---- Opening and closing ----

void DebugConsole::Open() {
    m_open = true;
    MoveToEased(EaseType::SineInOut, kSlideSeconds, kX, kOpenY);
    if (m_quenScene != nullptr) m_quenScene->SetGuiLevel(kGuiLevel);
}

void DebugConsole::Close() {
    MoveToEased(EaseType::SineInOut, kSlideSeconds, kX, kClosedY);
    if (m_quenScene != nullptr) {
        m_quenScene->SetCursor(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f, 64.0f, 64.0f);
        // The delay is just longer than the 0.2 second slide, so level 0 returns only after the
        // panel has had time to leave.
        m_quenScene->SetGuiLevelDelayed(0, 0.21f);
    }
    m_open = false;
}

// ---- Input ----

void DebugConsole::OnChar(int character) {
    if (character == kBackspace) {
        // Calling pop_back on an empty string is undefined, hence the test.
        if (!m_command.empty()) m_command.pop_back();
    } else if (character >= 32 && character != 127) {
        m_command.push_back(wchar_t(character));
    } else {
        return;
    }
    ShowCommandLine();
}

void DebugConsole::OnKeyUp(int key) {
    if (key == K_VK_OEM_3)
        Close();
    else
        OnKey(key);
}

void DebugConsole::OnKey(int key) {
    const std::vector<std::wstring>& history = History();
    switch (key) {
    case K_VK_RETURN:
        Run();
        return;
    case K_VK_UP:
        // Index 0 is the newest command and -1 the empty line. With 12 entries, Up walks from -1
        // to 9 and then wraps to -1, because 10 reaches kHistoryDepth.
        ++m_historyIndex;
        if (m_historyIndex >= int(history.size()) || m_historyIndex >= kHistoryDepth) m_historyIndex = -1;
        break;
    case K_VK_DOWN:
        --m_historyIndex;
        // Down from -1 wraps to the oldest reachable entry: with 12 entries it gives 11, which the
        // next line cuts to 9. With no history it gives -1 again, so nothing is indexed.
        if (m_historyIndex < -1) m_historyIndex = int(history.size()) - 1;
        if (m_historyIndex >= kHistoryDepth) m_historyIndex = kHistoryDepth - 1;
        break;
    case K_VK_V:
        if (KInput::isKeyDown(K_VK_L_CONTROL) || KInput::isKeyDown(K_VK_R_CONTROL)) {
            m_command += GetTextFromClipboard(nullptr);
            ShowCommandLine();
        }
        return;
    default:
        return;
    }
    // Whatever was typed or pasted before is replaced, by an empty line at -1. Paste returns
    // earlier so that it keeps the text.
    m_command = m_historyIndex >= 0 ? history[size_t(m_historyIndex)] : std::wstring();
    ShowCommandLine();
}

void DebugConsole::Run() {
    if (m_command.empty()) return;
    const std::wstring command = m_command;
    std::vector<std::wstring>& history = History();
    // Stored before the lookup, so unknown and repeated commands are kept too, and the next Up
    // brings this one back.
    history.insert(history.begin(), command);
    m_historyIndex = -1;

    std::vector<std::wstring> words;
    std::wstringstream split(command);
    for (std::wstring word; split >> word;)
        words.push_back(word);

    std::vector<std::wstring> lines;
    // A line of nothing but spaces passes the empty test above yet yields no words, and front()
    // needs at least one.
    if (words.empty()) {
        lines.push_back(L"Unknown command");
    } else if (words.front() == L"help") {
        for (const auto& entry : m_commands)
            lines.push_back(entry.first);
    } else {
        const auto found = m_commands.find(words.front());
        const Result result = found == m_commands.end() ? Result::NoSuchCommand : found->second(words, lines);
        // Lines the command printed before failing stay; the message follows them.
        if (result == Result::NoSuchCommand) lines.push_back(L"Unknown command");
        if (result == Result::WrongArguments) lines.push_back(L"Wrong arguments");
    }
    m_output.push_back(L"[" + command + L"]    ");
    m_output.insert(m_output.end(), lines.begin(), lines.end());
    m_command.clear();
    ShowCommandLine();
    ShowOutput();
}

// ---- Showing ----

void DebugConsole::ShowCommandLine() {
    if (m_commandText != nullptr) m_commandText->SetText(L"> " + m_command);
}

void DebugConsole::ShowOutput() {
    const size_t first = m_output.size() > m_outputTexts.size() ? m_output.size() - m_outputTexts.size() : 0;
    for (size_t i = 0; i < m_outputTexts.size(); ++i) {
        const size_t line = first + i;
        m_outputTexts[i]->SetText(line < m_output.size() ? m_output[line] : std::wstring());
    }
}

} // namespace Tide
