// Keeps the open tree's life as snapshots of its document: one for each simulated day it reaches
// (playbacks of growth included) and one after each cut, the newest of a day replacing the day's
// earlier one, and the whole history thinned evenly once it holds more than iMaxSnapshots. The
// document is taken on the frame thread; compressing happens on the scene's background worker and
// the small file is written atomically back on the frame thread.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Verdane {

class TreeHistory : public engine::Component {
public:
    /// At most this many snapshots per tree: a year-old tree stays at a few megabytes.
    int iMaxSnapshots = 60;
    int iCompressionLevel = 9;
    /// Frames after a cut before its snapshot, so the cut part is gone from the tree by then.
    int iFramesAfterCut = 3;

    /// Takes a snapshot of the open tree now (the day's snapshot is replaced); wait: compressed and
    /// written before returning, as a time-lapse about to start needs. False when there is no tree.
    bool SnapshotNow(bool a_bWait);
    /// The history folder of the open slot's tree ("Saves/<tree>.history"), or empty.
    std::string CurrentFolder() const;
    int LastDay() const { return iLastDay; }
    int SnapshotsTaken() const { return iTaken; }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    int NodeCount() const;
    bool Snapshot(int a_iDay, bool a_bWait);
    void Write(const std::string& a_sFolder, int a_iDay, const std::vector<uint8_t>& a_compressed);
    void Follow(const std::string& a_sFolder);

    std::string sFolder;
    int iLastDay = -1;
    int iLastNodes = -1;
    int iCutCountdown = -1; // frames until a cut's snapshot; -1: none pending
    int iTaken = 0;
};

} // namespace Verdane
