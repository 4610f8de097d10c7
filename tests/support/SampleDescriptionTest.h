#pragma once
// A suite over the sample tree's scene descriptions as the scene files get them: the descriptions are
// read once per suite, and a test asks for a scene, its nodes or a close-up's nodes by name.
#include "tools/SampleDataWriter.h"
#include "tools/SampleSceneDescription.h"
#include "tools/SampleSceneWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

class SampleDescriptionTest : public ::testing::Test {
protected:
    using Description = sampledata::SampleSceneDescription;

    static void SetUpTestSuite() {
        s_description = new Description();
        s_parsed = s_description->parseFolder(sampledata::SampleDataWriter::defaultSceneFolder());
    }
    static void TearDownTestSuite() {
        delete s_description;
        s_description = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_parsed) << s_description->errorText(); }

    // The description of a scene; an empty one (and a failure) when there is none.
    static const Description::Scene& Scene(const std::string& id) {
        const Description::Scene* scene = s_description->find(id);
        EXPECT_NE(scene, nullptr) << id;
        static const Description::Scene none;
        return scene != nullptr ? *scene : none;
    }
    // The nodes of a scene's file, or of one of its close-ups, in file order.
    static std::vector<Tide::SceneNodeRecord> NodeList(const std::string& sceneId,
                                                       const Description::CloseUp* closeUp = nullptr) {
        return closeUp == nullptr ? sampledata::SampleSceneWriter::nodesOf(Scene(sceneId))
                                  : sampledata::SampleSceneWriter::nodesOf(Scene(sceneId), *closeUp);
    }
    // The nodes of a scene's file (or of the close-up `closeUpId`) by name.
    static std::map<std::string, Tide::SceneNodeRecord> Nodes(const std::string& sceneId,
                                                              const std::string& closeUpId = "") {
        std::map<std::string, Tide::SceneNodeRecord> out;
        const Description::Scene* scene = s_description->find(sceneId);
        EXPECT_NE(scene, nullptr) << sceneId;
        if (scene == nullptr) return out;
        std::vector<Tide::SceneNodeRecord> nodes;
        if (closeUpId.empty()) {
            nodes = sampledata::SampleSceneWriter::nodesOf(*scene);
        } else {
            for (const auto& closeUp : scene->closeUps)
                if (closeUp.id == closeUpId) nodes = sampledata::SampleSceneWriter::nodesOf(*scene, closeUp);
            EXPECT_FALSE(nodes.empty()) << sceneId << " has no close-up " << closeUpId;
        }
        for (const Tide::SceneNodeRecord& node : nodes)
            out[node.objectName] = node;
        return out;
    }

    static bool Covers(const Tide::SceneNodeRecord& outer, const Tide::SceneNodeRecord& inner) {
        return outer.x - outer.width / 2 <= inner.x - inner.width / 2 &&
               outer.x + outer.width / 2 >= inner.x + inner.width / 2 &&
               outer.y - outer.height / 2 <= inner.y - inner.height / 2 &&
               outer.y + outer.height / 2 >= inner.y + inner.height / 2;
    }
    static bool Overlap(float ax, float ay, float aw, float ah, float bx, float by, float bw, float bh) {
        return std::abs(ax - bx) < (aw + bw) / 2 && std::abs(ay - by) < (ah + bh) / 2;
    }
    static bool Overlap(const Tide::SceneNodeRecord& a, const Tide::SceneNodeRecord& b) {
        return Overlap(a.x, a.y, a.width, a.height, b.x, b.y, b.width, b.height);
    }
    static bool IsClickArea(const Tide::SceneNodeRecord& node) {
        return node.nodeType == "CatcherClick" || node.nodeType == "CatcherCloseUp" ||
               node.nodeType == "CatcherTeleport" || node.nodeType == "PickUpObj";
    }

    static inline Description* s_description = nullptr;
    static inline bool s_parsed = false;
};

} // namespace testsupport
