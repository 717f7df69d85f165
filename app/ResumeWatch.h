// Time the game was away while it ran: minimised or hidden (nothing is drawn or stepped then), sent
// to the background, the machine asleep, or a frame that stalled. A frame's time is capped before
// it reaches the world, so without this the time would be lost; it is handed to the game clock as a
// start hands over the time since the save, and so waits behind the catch-up button when it is long.
// A wall clock set back (by hand, or at the end of daylight saving) never runs the world backwards.
#pragma once

#include <optional>

namespace engine {
class Scene;
}

namespace VerdaneApp {

class ResumeWatch {
public:
    /// Less than this in one frame is the ordinary jitter between two clocks, not time away.
    static constexpr double kMinAwaySeconds = 2.0;

    /// One frame: the wall clock now (seconds, any epoch) and the frame time the world was given
    /// before its cap. Returns the seconds the world missed since the last frame, or 0.
    double Frame(double a_fWallSeconds, float a_fFrameSeconds, float a_fMaxFrameSeconds);
    /// Frame() for the scene's frame just begun; the missed time goes to the game clock. Returns it.
    double Frame(engine::Scene& a_scene, double a_fWallSeconds, float a_fFrameSeconds);

private:
    std::optional<double> lastWall_;
};

} // namespace VerdaneApp
