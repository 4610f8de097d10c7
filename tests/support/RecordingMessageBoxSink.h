#pragma once
#include "platform/MessageBoxSink.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

// Installs itself as the message-box sink for its lifetime and records every box. Sinks of this
// kind nest: the one made last is in force, and when it goes the one it covered is again, whatever
// order they go in (a game made anew before the old one is gone keeps its own).
class RecordingMessageBoxSink : public platform::MessageBoxSink {
public:
    struct Box {
        std::string caption, text;
    };
    RecordingMessageBoxSink() {
        Live().push_back(this);
        install(this);
    }
    ~RecordingMessageBoxSink() override {
        std::vector<RecordingMessageBoxSink*>& live = Live();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
        install(live.empty() ? nullptr : live.back());
    }
    RecordingMessageBoxSink(const RecordingMessageBoxSink&) = delete;
    RecordingMessageBoxSink& operator=(const RecordingMessageBoxSink&) = delete;

    bool show(const std::string& caption, const std::string& text) override {
        boxes.push_back({caption, text});
        return true;
    }
    std::vector<Box> boxes;

private:
    static std::vector<RecordingMessageBoxSink*>& Live() {
        static std::vector<RecordingMessageBoxSink*> live;
        return live;
    }
};

} // namespace testsupport
