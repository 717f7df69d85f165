// Authored tracks turned into paths, and the authored creature content they come from.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>

#include "../core/LogCapture.h"
#include "ambience/BezierSpline.h"
#include "ambience/CreatureRigs.h"
#include "ambience/CreatureTrack.h"
#include "ambience/SplineWalker.h"
#include "decoration/CreatureTemplates.h"
#include "decoration/TimedDecorations.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

using namespace Verdane;
using engine::Vector3;
using nlohmann::json;

namespace {

// Built from the source directory given at compile time, so the tests find the content whatever
// directory they are run from.
const std::string kContent = std::string(VERDANE_SOURCE_DIR) + "/content";

// Reads a track that is meant to be valid. The check is an EXPECT because an ASSERT cannot be used
// in a function that returns a value.
CreatureTrack Track(const char* a_sJson) {
    CreatureTrack t;
    EXPECT_TRUE(CreatureTrack::FromJson(json::parse(a_sJson), "test", t));
    return t;
}

} // namespace

TEST(CreatureTrack, StretchesBecomeSegmentsWithTheirTimesAnimationsAndRests) {
    BezierSpline path;
    // Two numbers in "at" are x and z on the ground, and three are x, height and z. The first
    // waypoint is only the start; each later entry makes one segment, a pause included.
    const CreatureTrack t = Track(R"({"loop": true, "exit": "end", "next": 0, "waypoints": [
        {"at": [0, 0]}, {"at": [30, 0], "speed": 10, "anim": "walk"}, {"pause": 4, "anim": "idle"},
        {"at": [30, 5, 40], "seconds": 2, "anim": "special"}, {"at": [0, 0], "seconds": 8}]})");
    t.ApplyTo(path);
    // The later checks index into the path's arrays by segment, so a wrong count ends the test
    // here. NumCurves is expected to be one higher, since four segments have five joints.
    ASSERT_EQ(path.CurveCount(), 4);
    EXPECT_EQ(path.NumCurves(), 5);
    EXPECT_EQ(path.iSplineExitPointID, 4);
    EXPECT_EQ(path.iNextPathID, 0);
    EXPECT_TRUE(path.loop);
    // The first stretch gives a speed instead of a time: 30 units at 10 a second are 3 seconds.
    EXPECT_FLOAT_EQ(t.TotalSeconds(), 3 + 4 + 2 + 8);
    // A segment takes 200 / (segments × speed) seconds.
    const float seconds[] = {3, 4, 2, 8};
    // The numbers stand for walk, idle, special and walk again: the last stretch names no
    // animation and gets the walk.
    const int anims[] = {1, 0, 2, 1};
    for (int k = 0; k < 4; ++k) {
        // Segment k starts at point 3 * k, because each segment adds three points to the path, and
        // its speed and animation are read there. For the first, 3 seconds over four segments
        // means a speed of 200 / (4 * 3), about 16.67.
        EXPECT_NEAR(200.0f / (4.0f * path.Speeds[static_cast<size_t>(3 * k)]), seconds[k], 1e-4f) << k;
        EXPECT_EQ(path.AnimIndex[static_cast<size_t>(3 * k)], anims[k]) << k;
    }
    // Points 3 and 6 are the ends of the resting segment, and 4 and 5 are its handles. All four
    // coincide, so the creature does not move during the pause.
    for (int i = 3; i <= 6; ++i) EXPECT_EQ(path.points[static_cast<size_t>(i)], Vector3(30, 0, 0)) << "a rest stays put";
    EXPECT_EQ(path.points[9], Vector3(30, 5, 40)) << "a height is kept";
    EXPECT_EQ(path.points.back(), Vector3(0, 0, 0));
}

TEST(CreatureTrack, ThroughWaypointsAreSmoothAndRestsAreApproachedSlowly) {
    BezierSpline path;
    Track(R"({"waypoints": [{"at": [0, 0]}, {"at": [20, 0], "seconds": 2}, {"at": [40, 20], "seconds": 2},
                              {"pause": 1}]})")
        .ApplyTo(path);
    // Three segments share the progress equally, so the first joint is at 1/3. The direction is
    // taken just before and just after it.
    const Vector3 before = path.GetDirection(1.0f / 3.0f - 1e-4f), after = path.GetDirection(1.0f / 3.0f + 1e-4f);
    EXPECT_GT(Vector3::Dot(before, after), 0.999f) << "no kink where it walks on";
    EXPECT_EQ(path.points[5], path.points[6]) << "no handle into the rest: it slows to a stop";

    // The walker takes the track's own time over it.
    engine::Scene scene;
    engine::SceneObject* o = scene.CreateObject("Path");
    auto* spline = o->AddComponent<BezierSpline>();
    // The stretches last 2 + 1 + 3 = 6 seconds, which the walker's progress is measured against.
    Track(R"({"loop": true, "waypoints": [{"at": [0, 0]}, {"at": [20, 0], "seconds": 2}, {"pause": 1},
              {"at": [0, 0], "seconds": 3}]})")
        .ApplyTo(*spline);
    auto* walker = scene.CreateObject("Walker")->AddComponent<SplineWalker>();
    walker->Paths.emplace_back(spline);
    walker->progress = 0.0f;
    for (int i = 0; i < 59; ++i) scene.Step(0.1f);
    EXPECT_NEAR(walker->GetProgress(), 5.9f / 6.0f, 0.02f); // a frame's overshoot at each joint
    // This makes 6.1 seconds in all, so the walker should have wrapped round to about 0.1 / 6 =
    // 0.017.
    scene.Step(0.2f);
    EXPECT_LT(walker->GetProgress(), 0.05f) << "round again after six seconds";
}

TEST(CreatureTrack, BadWaypointsAreLoggedAndLeftOut) {
    LogCapture log;
    CreatureTrack t;
    // Four entries are bad in different ways: no speed or time, an unknown animation, a negative
    // pause, and a position that is not a list. The last one is good, so it becomes a single
    // stretch straight from the start.
    EXPECT_TRUE(CreatureTrack::FromJson(json::parse(R"({"waypoints": [{"at": [0, 0]}, {"at": [5, 5]},
        {"at": [5, 5], "anim": "dance", "seconds": 1}, {"pause": -2}, {"at": "far"}, {"at": [9, 9], "speed": 3}]})"),
                                        "odd", t));
    ASSERT_EQ(t.stretches.size(), 1u);
    EXPECT_EQ(t.stretches[0].to, Vector3(9, 0, 9));
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find("Creature track odd: left out") != std::string::npos; }),
              4);
    // A lone starting point gives nothing to walk along, so the whole track is refused; so is JSON
    // that is not an object.
    EXPECT_FALSE(CreatureTrack::FromJson(json::parse(R"({"waypoints": [{"at": [0, 0]}]})"), "short", t));
    EXPECT_FALSE(CreatureTrack::FromJson(json::parse("[1, 2]"), "array", t));
}

// The authored creatures: every rig reads, is made of a model that exists, comes back to where it
// started, and keeps to the soil it is drawn for: away from the trunk, inside the smallest pot's
// soil once fitted (an ellipse stretched over a rounded rectangle stays inside at 0.85 of it).
TEST(CreatureContent, EveryRigIsSoundAndKeepsToItsGround) {
    LogCapture log;
    const std::vector<CreatureRig> rigs = CreatureRig::ReadFolder(kContent + "/ambience/creatures");
    ASSERT_GE(rigs.size(), 12u);
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    const std::vector<std::string>& models = CreatureTemplates::ModelNames();
    std::set<std::string> names;
    for (const CreatureRig& rig : rigs) {
        SCOPED_TRACE(rig.name);
        names.insert(rig.name);
        EXPECT_NE(std::find(models.begin(), models.end(), rig.model), models.end());
        for (const CreatureTrack& track : rig.tracks) {
            BezierSpline path;
            track.ApplyTo(path);
            if (track.loop) {
                // A looping path jumps from its end to its start, so a gap between them would show
                // as a leap.
                EXPECT_LT(Vector3::Distance(path.points.front(), path.points.back()), 0.01f);
            }
            // Samples 401 points along the curve, since it can stray between waypoints that are
            // themselves in bounds.
            for (int i = 0; i <= 400; ++i) {
                const Vector3 p = path.GetPoint(i / 400.0f);
                // The distance from the trunk as a share of the rig's reference half size.
                // Multiplying it back below gives the rig's own units for the clearance of 30.
                const float r = std::sqrt(p.x * p.x + p.z * p.z) / rig.fReferenceHalfSize;
                // Crown rigs are not tied to the soil, so the ground limits are skipped for them;
                // their model and loop are still checked.
                if (rig.fit == PathFrame::Fit::Crown) break;
                EXPECT_GT(r * rig.fReferenceHalfSize, 30.0f) << "clear of the trunk at " << i;
                EXPECT_LT(r, rig.fit == PathFrame::Fit::Soil ? 0.85f : 0.99f) << "on its ground at " << i;
            }
        }
    }
    // Each species' creature has its rig.
    for (const CreatureStyle& style : CreatureTemplates::ReadFolder(kContent + "/creatures"))
        EXPECT_TRUE(names.count(style.name)) << style.name;
}

TEST(CreatureContent, TheUnlockListGrowsWithTheTreeAndNamesWhatExists) {
    const std::vector<TimedDecorations> unlocks = TimedDecorations::LoadFile(kContent + "/ambience/unlocks.json");
    ASSERT_GE(unlocks.size(), 6u);
    std::set<std::string> rigs, timed;
    for (const CreatureRig& rig : CreatureRig::ReadFolder(kContent + "/ambience/creatures")) rigs.insert(rig.name);
    std::ifstream in(kContent + "/decorations/decorations.json");
    // A missing list reads as empty here and is caught by the count check further down.
    for (const json& d : json::parse(in).value("timedUnlockDecorations", json::array())) timed.insert(d.value("name", ""));
    // A new tree starts two days old: the first unlock comes within its first days, later ones
    // over weeks and months.
    EXPECT_GT(unlocks.front().timeInHours, 48.0f);
    // In days, the first unlock falls between 2 and 5, and the last one after 60.
    EXPECT_LT(unlocks.front().timeInHours, 120.0f);
    EXPECT_GT(unlocks.back().timeInHours, 24.0f * 60);
    for (size_t i = 0; i < unlocks.size(); ++i) {
        SCOPED_TRACE(unlocks[i].name);
        if (i > 0) {
            // Strictly later than the one before, so two unlocks may not share an hour.
            EXPECT_GT(unlocks[i].timeInHours, unlocks[i - 1].timeInHours);
        }
        // An unlock marked NonPassive must name a timed decoration, and the others must name a
        // creature rig.
        EXPECT_TRUE(unlocks[i].NonPassive ? timed.count(unlocks[i].name) : rigs.count(unlocks[i].name));
    }
    EXPECT_GE(timed.size(), 4u);
    // The catalogue shows the same ages on its locked cards.
    std::ifstream catalogue(kContent + "/ui/catalogue.json");
    const json shown = json::parse(catalogue).value("unlockHours", json::object());
    for (const TimedDecorations& u : unlocks)
        if (u.NonPassive) {
            // A decoration absent from the catalogue reads as -1, which no unlock time here can
            // equal, so it fails too. The hours are compared without tolerance and must be the
            // same in both files.
            EXPECT_EQ(shown.value(u.name, -1.0), u.timeInHours) << u.name;
        }
    // The opposite direction: each timed decoration must also appear in the unlock list.
    for (const std::string& t : timed)
        EXPECT_TRUE(std::any_of(unlocks.begin(), unlocks.end(), [&](const TimedDecorations& u) { return u.name == t; }))
            << t << " is never unlocked";
}
