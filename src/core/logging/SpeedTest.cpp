/*
 * Times two handler lists over a number of frames. CallibrateOverhead and Run choose the lists and
 * call Begin, Step then does one frame's share, and Finish either stores the totals as overheads
 * or reports the winner.
 */
#include "core/logging/SpeedTest.h"

#include "core/logging/DebugTools.h"
#include "core/shared/Maths.h"
#include "engine/serial/NetNumberFormat.h"

namespace TarnwickCore {

void SpeedTest::CallibrateOverhead() {
    // Empty lists leave only the cost of the invocation and the stopwatch to be measured.
    firstAction = VoidEvent();
    secondAction = VoidEvent();
    callibrating = true;
    status = "Callibrating...";
    Begin();
}

void SpeedTest::Run() {
    firstAction = actionsOne;
    secondAction = actionsTwo;
    callibrating = false;
    status = "Testing...";
    Begin();
}

void SpeedTest::Begin() {
    frameCounter = framesToRun;
    oneTimer.Reset();
    twoTimer.Reset();
    percentFinished = 0.0f;
    testing = true;
}

void SpeedTest::RunSide(const VoidEvent& a_action, Stopwatch& a_timer) {
    for (int i = 0; i < repsPerFrame; ++i) {
        a_timer.Start();
        a_action.Invoke();
        a_timer.Stop();
        // Runs after the timer stops, so restoring state between repetitions is not charged to
        // either side.
        resetAction.Invoke();
    }
}

void SpeedTest::Step() {
    if (frameCounter <= 0) return;
    --frameCounter;
    // With 200 frames the first step leaves 199 and gives 0.5 percent; the last gives 100.
    percentFinished = (1.0f - static_cast<float>(frameCounter) / static_cast<float>(framesToRun)) * 100.0f;
    if (alternateOrder && (frameCounter & 1)) {
        RunSide(secondAction, twoTimer);
        RunSide(firstAction, oneTimer);
    } else {
        RunSide(firstAction, oneTimer);
        RunSide(secondAction, twoTimer);
    }
    if (frameCounter == 0) Finish();
}

std::string SpeedTest::ResultText(double a_t1, double a_t2) {
    // A tie goes to Actions One.
    const bool twoWins = a_t1 > a_t2;
    const double faster = twoWins ? a_t2 : a_t1;
    const double slower = twoWins ? a_t1 : a_t2;
    // Totals of 2.0 and 1.5 give a ratio of 0.75, reported as 25% faster. A slower total of zero
    // or less counts as a tie, avoiding the division.
    const double ratio = slower > 0.0 ? faster / slower : 1.0;
    const float percent = Maths::Round(static_cast<float>((1.0 - ratio) * 100.0), 2);
    return std::string("Winner: ") + (twoWins ? "Actions Two" : "Actions One") +
           (twoWins ? "\r\nActions Two was " : "\r\nActions One was ") + engine::FormatFloat(percent) + "% faster." +
           "\r\nActions One took " + engine::FormatDouble(a_t1) + " seconds to run. Actions Two took " +
           engine::FormatDouble(a_t2) + " seconds to run.";
}

void SpeedTest::Finish() {
    std::string result;
    if (callibrating) {
        overheadOne = oneTimer.ElapsedSeconds();
        overheadTwo = twoTimer.ElapsedSeconds();
        callibrated = true;
        result = "Callibration complete.";
    } else {
        // Overheads are totals for a whole run, so they fit only the repetition and frame counts
        // they were measured with.
        result = ResultText(oneTimer.ElapsedSeconds() - overheadOne, twoTimer.ElapsedSeconds() - overheadTwo);
    }
    status = result;
    callibrating = false;
    testing = false;
    DebugTools::Log(result, "Speed Test");
}

} // namespace TarnwickCore
