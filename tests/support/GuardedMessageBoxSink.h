#pragma once
#include "tests/support/RecordingMessageBoxSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// The message-box sink of a whole game under test. A box is a modal window on a player's desktop:
// until its OK is clicked the game takes no click. So every box the game raises fails the test
// running at that moment, unless the test said it expects it (a box whose caption or text holds
// one of the expected parts). Every box is recorded all the same.
class GuardedMessageBoxSink : public RecordingMessageBoxSink {
public:
    // Boxes whose caption or text contains `part` are expected from now on.
    void Expect(const std::string& part) { m_expected.push_back(part); }

    bool IsExpected(const Box& box) const {
        for (const std::string& part : m_expected)
            if (box.caption.find(part) != std::string::npos || box.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    bool show(const std::string& caption, const std::string& text) override {
        RecordingMessageBoxSink::show(caption, text);
        if (!IsExpected(boxes.back()))
            ADD_FAILURE() << "the game raised a message box no player may meet: '" << caption
                          << "': " << text;
        return true;
    }

private:
    std::vector<std::string> m_expected;
};

} // namespace testsupport
