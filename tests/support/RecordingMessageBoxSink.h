#pragma once
#include "platform/MessageBoxSink.h"

#include <string>
#include <vector>

namespace testsupport {

// Installs itself as the message-box sink for its lifetime and records every box.
class RecordingMessageBoxSink : public platform::MessageBoxSink {
public:
    struct Box {
        std::string caption, text;
    };
    RecordingMessageBoxSink() { install(this); }
    ~RecordingMessageBoxSink() override { install(nullptr); }
    bool show(const std::string& caption, const std::string& text) override {
        boxes.push_back({caption, text});
        return true;
    }
    std::vector<Box> boxes;
};

} // namespace testsupport
