#pragma once
#include "engine/KSound.h"

#include <set>
#include <string>
#include <vector>

namespace testsupport {

// A stand-in KSound for the managers' tests: loads succeed for the paths the test says exist,
// playing lasts until the test ends it, and every volume set is recorded. Each fake registers in
// `all()` in creation order and leaves it when deleted.
class FakeSound : public KSound {
public:
    FakeSound() { all().push_back(this); }
    ~FakeSound() override { std::erase(all(), this); }

    static std::vector<FakeSound*>& all() {
        static std::vector<FakeSound*> list;
        return list;
    }
    static std::set<std::string>& existing() {
        static std::set<std::string> paths;
        return paths;
    }
    static KSound* create() { return new FakeSound; }

    bool loadSample(const char* path, int volume) override {
        tried.push_back(path);
        if (!existing().count(path)) return false;
        loaded = true;
        volumes.push_back(volume);
        return true;
    }
    bool loadStream(const char* path) override {
        tried.push_back(path);
        loaded = existing().count(path) != 0;
        return loaded;
    }
    void playSample() override {
        playing = true;
        ++plays;
    }
    void stopSample() override { playing = false; }
    void playStream(bool loop) override {
        playing = true;
        looping = loop;
        ++plays;
    }
    void stopStream() override {
        playing = false;
        ++stops;
    }
    void pause(bool p) override { paused = p; }
    bool isPlaying() override { return playing && !paused; }
    void setVolume(int volume) override { volumes.push_back(volume); }
    void setPan(int p) override { pan = p; }
    void setPitch(int p) override { pitch = p; }

    int volume() const { return volumes.empty() ? -1 : volumes.back(); }

    std::vector<std::string> tried;
    std::vector<int> volumes;
    bool loaded = false;
    bool playing = false;
    bool looping = false;
    bool paused = false;
    int plays = 0;
    int stops = 0;
    int pan = 0;
    int pitch = 0;
};

} // namespace testsupport
