// A two-way micro-benchmark for developers: times two handler lists against each other over many
// frames, each invocation on its own stopwatch, less the calibrated cost of invoking an empty
// list, alternating which runs first to cancel warm-up effects.
#pragma once

#include <string>

#include "core/shared/HandlerList.h"
#include "core/logging/Stopwatch.h"
#include "engine/scene/Component.h"

namespace TarnwickCore {

class SpeedTest : public engine::Component {
public:
    int repsPerFrame = 10000;
    int framesToRun = 200;
    bool alternateOrder = true;
    VoidEvent actionsOne;
    VoidEvent actionsTwo;
    VoidEvent resetAction;
    int frameCounter = 0;
    bool callibrating = false;
    bool testing = false;
    float percentFinished = 0.0f;
    Stopwatch oneTimer;
    Stopwatch twoTimer;
    double overheadOne = 0.0;
    double overheadTwo = 0.0;
    VoidEvent firstAction;
    VoidEvent secondAction;
    bool callibrated = false;
    std::string status;

    void CallibrateOverhead();
    void Run();
    bool IsNotCallibrated() const { return !callibrated; }
    /// Edited values make the calibration stale.
    void OnValidate() { callibrated = false; }
    /// One frame of a run; Update calls it.
    void Step();
    /// The result line for the two sides' totals, overheads already taken off.
    static std::string ResultText(double a_t1, double a_t2);

protected:
    void Update() override { Step(); }

private:
    void Begin();
    void RunSide(const VoidEvent& a_action, Stopwatch& a_timer);
    void Finish();
};

} // namespace TarnwickCore
