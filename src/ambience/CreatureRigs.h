// The creatures as they live in the pot: each authored rig (content/ambience/creatures/*.json)
// takes a creature model's template and registers, under "Prefabs/Animals/<name>", the creature
// with its presence rule, its paths fitted to the garden and what moves it along them: a path
// walker (on the soil, on the rim, or flying round the crown for a butterfly) or a spline follower
// switching between flight loops.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ambience/CreatureTrack.h"
#include "ambience/PathFrame.h"
#include "ambience/SplineSwitcher.h"
#include "ambience/SplineWalker.h"

namespace engine {
class Resources;
}

namespace Verdane {

struct CreatureRig {
    struct Presence {
        int fTimeFor100PercentActive = 48;
        float fTimeBetweenRecheck = 30.0f;
    };
    struct Flight {
        std::vector<engine::Vector3> points;
        bool closed = true;
    };

    std::string name;  // the template it registers
    std::string model; // the creature model it is made of
    bool bHasPresence = false;
    Presence presence; // else the model's own
    PathFrame::Fit fit = PathFrame::Fit::Soil;
    float fReferenceHalfSize = 114.0f;
    bool bStayOnGround = false;
    // The walker along its tracks.
    std::vector<CreatureTrack> tracks;
    SplineWalkerMode mode = SplineWalkerMode::Loop;
    bool bLookForward = true;
    bool bRandomStart = false;
    float fTurnSpeed = 0.0f;
    bool bButterfly = false; // moved by a ButterflyBehaviour rather than by itself
    // Or a follower switching between flight loops.
    std::vector<Flight> flights;
    float fFlightSpeed = 20.0f;
    PathChangeBehaviour flightChange = PathChangeBehaviour::randomly;

    /// False (with a log line) for a rig without a name, a model, or anything to move it.
    static bool FromJson(const nlohmann::json& a_oRig, CreatureRig& a_oOut);
    /// Every *.json of the folder in file-name order; unreadable ones are logged and left out.
    static std::vector<CreatureRig> ReadFolder(const std::string& a_sFolder);
    /// Registers every rig whose model template is registered; a_oPresence gives each model's
    /// own presence (from its creature content).
    static void Register(engine::Resources& a_oResources, const std::vector<CreatureRig>& a_oRigs,
                         const std::map<std::string, Presence>& a_oPresence);
};

} // namespace Verdane
