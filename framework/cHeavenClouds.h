#pragma once
#include "framework/BaseGameObj.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tide {

// The drifting sky of a scene: an invisible object that places a number of cloud sprites across
// the view when started, then spawns one at the right edge at random intervals. Each cloud drifts
// left at a random speed and height, with a random template and mirroring, and removes itself once
// it has left the view. The scene owns it and the clouds like any other objects.
class cHeavenClouds : public BaseGameObj {
public:
    struct CloudTemplate {
        std::string imageId;
        float width = 0.0f;
        float height = 0.0f;
        bool additive = false;
    };

    explicit cHeavenClouds(ObjScene* scene);

    void OnTimer(int id) override;

    void AddCloudImage(const CloudTemplate& cloud) { mTemplates.push_back(cloud); }
    void SetInitialCount(int count) { mInitialCount = count; }
    void SetHeightRange(float min, float max) {
        mHeightMin = min;
        mHeightMax = max;
    }
    void SetSpeedRange(float min, float max) {
        mSpeedMin = min;
        mSpeedMax = max;
    }
    void SetCloudLayer(int layer) { mCloudLayer = layer; }
    // Fills the view with the initial clouds and starts the chain of edge spawns.
    void Start();

    // Seconds between two clouds at the edge.
    float mSpawnDelayMin = 230.0f, mSpawnDelayMax = 300.0f;
    // When set (above 2^-23), every cloud starts at this x plus the object's own x.
    float mFixedSpawnX = 0.0f;

protected:
    // Creates one cloud: just outside the right edge, or anywhere across the view.
    void SpawnCloud(bool atEdge);

    std::vector<CloudTemplate> mTemplates;
    int32_t mInitialCount = 10;
    int32_t mCloudLayer = 0;
    float mHeightMin = 0.0f, mHeightMax = 200.0f;
    float mSpeedMin = 0.02f, mSpeedMax = 0.1f;
};

} // namespace Tide
