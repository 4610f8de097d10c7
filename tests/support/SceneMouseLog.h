/*
 * Turns mouse calls on scene objects into lines of text in a vector that the caller owns. Each
 * handler joins NameOf, the call's word and its values, and passes the line to Add, so listeners
 * sharing one vector leave their lines in call order.
 */
#pragma once
#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

// Formats a float the way the logs below write coordinates: no decimals when whole.
inline std::string SceneNumber(float v) {
    char text[32];
    // Six significant digits are kept: 200 gives "200", 12.5 gives "12.5", and 1234567 gives
    // "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// A mouse listener that logs every call as "<object name> <call> ..." with the coordinates.
class SceneMouseLog : public Tide::ObjMouseListener {
public:
    explicit SceneMouseLog(std::vector<std::string>* log) : m_log(log) {}

    static std::string NameOf(Tide::BaseGameObj* obj) {
        const std::wstring w = obj->GetName();
        // Each wide character is cut to one char, so just ASCII names come through unchanged.
        return std::string(w.begin(), w.end());
    }
    void OnMouseDown(Tide::BaseGameObj* o, float x, float y, int button, int clicks) override {
        // A left double press on "door" at (200, 150) with button 0 reads "door Down 200,150 b0
        // c2".
        Add(NameOf(o) + " Down " + SceneNumber(x) + "," + SceneNumber(y) + " b" + std::to_string(button) +
            " c" + std::to_string(clicks));
    }
    void OnMouseUp(Tide::BaseGameObj* o, float x, float y, int button, int clicks) override {
        Add(NameOf(o) + " Up " + SceneNumber(x) + "," + SceneNumber(y) + " b" + std::to_string(button) +
            " c" + std::to_string(clicks));
    }
    void OnMouseMove(Tide::BaseGameObj* o, float x, float y) override {
        Add(NameOf(o) + " Move " + SceneNumber(x) + "," + SceneNumber(y));
    }
    void OnMouseDrag(Tide::BaseGameObj* o, float x, float y) override {
        Add(NameOf(o) + " Drag " + SceneNumber(x) + "," + SceneNumber(y));
    }
    void OnMouseWheel(Tide::BaseGameObj* o, int amount) override {
        Add(NameOf(o) + " Wheel " + std::to_string(amount));
    }
    void OnMouseEnter(Tide::BaseGameObj* o) override { Add(NameOf(o) + " Enter"); }
    void OnMouseLeave(Tide::BaseGameObj* o) override { Add(NameOf(o) + " Leave"); }

    void Add(const std::string& entry) {
        if (m_log != nullptr) m_log->push_back(entry);
    }

private:
    // Borrowed, so it must outlive the listener; null drops the entries.
    std::vector<std::string>* m_log;
};

} // namespace testsupport
