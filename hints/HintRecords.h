#pragma once
#include <vector>

namespace Tide {

// One close-up point of a hint record: where the hint points while that close-up is open.
struct HintRecordCloseUpPoint {
    const char* closeUp; // close-up id, e.g. "CH1-HouseShip-CU-box"
    float x;
    float y;
    // The object of the close-up that the point lies on (only the data check reads it); null when
    // the record is not yet laid out against a scene description.
    const char* node;
};

// One row of the hint table: one useful action of the game. The hint system builds a hint object
// from each row; the rows themselves are plain data, grouped by chapter in HintRecords*.cpp.
struct HintRecord {
    int id;
    const wchar_t* scene;        // scene id of the action
    const wchar_t* actionKey;    // name of the action (spelt as the game spells it)
    const wchar_t* requiredItem; // item id that must be held; L"" for none
    float x;                     // hint point in the scene, design coordinates
    float y;
    bool acceptPartial; // one piece of a multi-piece item is enough
    std::vector<HintRecordCloseUpPoint> closeUpPoints;
    std::vector<int> prerequisites;
    // The object of the scene that the point lies on (only the data check reads it); null while the
    // record's point has not been laid out against a scene description.
    const char* sceneNode;
};

// The rows of each part of the game, appended in the order the hint system builds them.
void AppendHintRecordsChapter1Coast(std::vector<HintRecord>& out);
void AppendHintRecordsChapter1Village(std::vector<HintRecord>& out);
void AppendHintRecordsChapter1Houses(std::vector<HintRecord>& out);
void AppendHintRecordsChapter2(std::vector<HintRecord>& out);
void AppendHintRecordsChapter3(std::vector<HintRecord>& out);
void AppendHintRecordsBonus(std::vector<HintRecord>& out);

// Every row of the game in build order (an id may repeat; the later row wins).
std::vector<HintRecord> AllHintRecords();

// A row still waiting to be laid out with its scene: no point (0, 0), no close-up point, no item and
// no prerequisite. Its action exists and can be marked done, but there is nothing to point at yet.
bool IsPlaceholderRecord(const HintRecord& row);

} // namespace Tide
