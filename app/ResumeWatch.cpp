/*
 * Measures the wall clock's step between two frames, subtracts the frame time the world really
 * received and treats a large enough remainder as time away. The scene overload takes the cap from
 * the scene, calls the plain one and passes the result to the TimeManager.
 */
#include "ResumeWatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/logging/DebugTools.h"
#include "engine/scene/Scene.h"
#include "simulation/TimeManager.h"

namespace VerdaneApp {

double ResumeWatch::Frame(double a_fWallSeconds, float a_fFrameSeconds, float a_fMaxFrameSeconds) {
    const std::optional<double> last = lastWall_;
    // Stored before any return, so the first frame and a clock set back both give the next frame a
    // fresh base.
    lastWall_ = a_fWallSeconds;
    if (!last) return 0.0;
    const double wall = a_fWallSeconds - *last;
    if (wall < -kMinAwaySeconds) {
        TarnwickCore::DebugTools::Log("The clock went back " + std::to_string(std::llround(-wall)) +
                                          " seconds while the game ran; the world waits instead of running backwards",
                                      "ResumeWatch");
        return 0.0;
    }
    // With a cap of 0.1, a 30 second wall step and a 30 second frame give 0.1 and report 29.9
    // missed.
    const double given = std::clamp(static_cast<double>(a_fFrameSeconds), 0.0, static_cast<double>(a_fMaxFrameSeconds));
    const double missed = wall - given;
    return missed >= kMinAwaySeconds ? missed : 0.0;
}

double ResumeWatch::Frame(engine::Scene& a_scene, double a_fWallSeconds, float a_fFrameSeconds) {
    const double missed = Frame(a_fWallSeconds, a_fFrameSeconds, a_scene.time().maximumDeltaTime);
    if (missed <= 0.0) return 0.0;
    Verdane::TimeManager* clock = Verdane::TimeManager::Instance();
    if (!clock) return 0.0;
    TarnwickCore::DebugTools::Log("Back after " + std::to_string(std::llround(missed)) + " seconds away", "ResumeWatch");
    clock->PassTime(static_cast<float>(missed));
    return missed;
}

} // namespace VerdaneApp
