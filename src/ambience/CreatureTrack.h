// Turns an authored track (where a creature goes, how long each stretch takes, what it does on the
// way and where it stops to rest) into a Bézier path with a speed and an animation per control
// point. Stretches are smooth through their waypoints and ease into and out of every stop.
//
//   {"loop": true, "next": 1, "exit": "end", "waypoints": [     (exit: a segment, or "end")
//      {"at": [40, -30]},                                   the start (x, z) or (x, height, z)
//      {"at": [60, -10], "speed": 12, "anim": "walk"},      there at 12 units a second
//      {"pause": 3, "anim": "idle"},                         a rest of 3 seconds
//      {"at": [40, -30], "seconds": 2.5, "anim": "special"}]}
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector3.h"

namespace Verdane {

class BezierSpline;

struct CreatureTrack {
    struct Stretch {
        engine::Vector3 to;
        float seconds = 1.0f;
        int anim = 0;
        bool pause = false;
    };

    engine::Vector3 start;
    std::vector<Stretch> stretches;
    bool loop = false;
    int next = -1;
    int exit = -1;

    /// "idle" 0, "walk" 1, "special" 2, as creatures' animations take them; -1 for anything else.
    static int AnimIndex(const std::string& a_sName);
    /// Reads a track; false (with a log line naming a_sWhat) when it has no start or no stretch.
    static bool FromJson(const nlohmann::json& a_oTrack, const std::string& a_sWhat, CreatureTrack& a_oOut);
    /// Fills the path's points, Speeds, AnimIndex, modes and links.
    void ApplyTo(BezierSpline& a_oPath) const;
    /// The seconds one walk along the whole track takes.
    float TotalSeconds() const;
};

} // namespace Verdane
