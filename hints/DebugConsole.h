#pragma once
#include "framework/BaseGameObj.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Tide {

class QuenScene;
class Text;

// A developer's command console over a game scene: a command line, the lines the commands print and
// a history of the last commands shared by every console. Nothing in the game makes one; a scene
// that does routes its key and character input here while the console is open. Only "help" is
// built in; tools register their own commands.
class DebugConsole : public BaseGameObj {
public:
    enum class Result { Done, NoSuchCommand, WrongArguments };
    // A command: its words (the name first) and the lines it prints.
    using Command =
        std::function<Result(const std::vector<std::wstring>& words, std::vector<std::wstring>& out)>;

    // Where the console stands while open and closed, and the interface level it takes while open.
    static constexpr float kX = 640.0f;
    static constexpr float kOpenY = 192.0f;
    static constexpr float kClosedY = -192.0f;
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 384.0f;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr int kGuiLevel = 4;
    // Commands the history lets the player walk back to.
    static constexpr int kHistoryDepth = 10;

    // Made closed, above the scene, on interface level kGuiLevel.
    explicit DebugConsole(QuenScene* scene);
    ~DebugConsole() override;

    void RegisterCommand(const std::wstring& name, Command command);

    // Slides in and makes its interface level the scene's active one.
    void Open();
    // Slides out, puts the arrow cursor back and gives the scene its level 0 again a moment later.
    void Close();
    bool IsOpen() const { return m_open; }

    // ---- Input while open ----

    // A printable character is typed; backspace (8) takes the last one away.
    void OnChar(int character);
    // Enter runs the command line, Up and Down walk the history, Control+V pastes the clipboard.
    void OnKey(int key);
    // The scene's key-up routing: the backquote closes the console, every other key goes to OnKey.
    void OnKeyUp(int key);

    // ---- What it shows ----

    const std::wstring& GetCommandLine() const { return m_command; }
    const std::vector<std::wstring>& GetOutput() const { return m_output; }
    int GetHistoryIndex() const { return m_historyIndex; }
    // The commands run by any console, newest first.
    static std::vector<std::wstring>& History();

    void OnRemovedFromScene() override;

private:
    void Run();
    void ShowCommandLine();
    void ShowOutput();

    QuenScene* m_quenScene;
    bool m_open = false;
    std::wstring m_command;
    std::vector<std::wstring> m_output;
    int m_historyIndex = -1;
    std::map<std::wstring, Command> m_commands;
    Text* m_commandText = nullptr;
    std::vector<Text*> m_outputTexts;
};

} // namespace Tide
