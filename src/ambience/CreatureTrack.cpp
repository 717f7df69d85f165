/*
 * Works in two steps: FromJson reduces the JSON to a start point and a list of timed stretches,
 * and ApplyTo writes these out as cubic Bézier segments, one per stretch. Stretches are chained,
 * each beginning where the last accepted one ended, so a rejected waypoint costs only itself while
 * a bad start costs the track. The helpers answer a missing or mistyped value with a fallback or
 * false rather than an exception. Segment k of the path is stretch k, which the per-point speeds
 * and animations and the exit index rely on.
 */
#include "ambience/CreatureTrack.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ambience/BezierSpline.h"
#include "core/logging/DebugTools.h"

namespace Verdane {

using engine::Vector3;
using nlohmann::json;

namespace {

bool ReadPoint(const json& a_oValue, Vector3& a_vOut) {
    if (!a_oValue.is_array() || (a_oValue.size() != 2 && a_oValue.size() != 3)) return false;
    for (const json& v : a_oValue)
        if (!v.is_number()) return false;
    // Two numbers are x and z at height zero; a_vOut is left alone until every element has proved
    // to be a number.
    if (a_oValue.size() == 2) a_vOut = {a_oValue[0].get<float>(), 0.0f, a_oValue[1].get<float>()};
    else a_vOut = {a_oValue[0].get<float>(), a_oValue[1].get<float>(), a_oValue[2].get<float>()};
    return true;
}

float Number(const json& a_oObject, const char* a_sKey, float a_fFallback) {
    auto it = a_oObject.find(a_sKey);
    return it != a_oObject.end() && it->is_number() ? it->get<float>() : a_fFallback;
}

std::string Text(const json& a_oObject, const char* a_sKey, const std::string& a_sFallback) {
    auto it = a_oObject.find(a_sKey);
    return it != a_oObject.end() && it->is_string() ? it->get<std::string>() : a_sFallback;
}

const json& Member(const json& a_oObject, const char* a_sKey) {
    // The shared null lets callers chain type checks without testing for the key first. It is
    // static because it is returned by reference.
    static const json none;
    if (!a_oObject.is_object()) return none;
    auto it = a_oObject.find(a_sKey);
    return it != a_oObject.end() ? *it : none;
}

bool ReadStretch(const json& a_oEntry, Vector3 a_vFrom, CreatureTrack::Stretch& a_oOut) {
    if (!a_oEntry.is_object()) return false;
    a_oOut.anim = CreatureTrack::AnimIndex(Text(a_oEntry, "anim", "walk"));
    if (a_oOut.anim < 0) return false;
    // The key alone makes the entry a rest, even beside an "at". A value that isn't a number gives
    // zero seconds, and so a rejected entry.
    if (auto p = a_oEntry.find("pause"); p != a_oEntry.end()) {
        a_oOut.pause = true;
        a_oOut.to = a_vFrom;
        a_oOut.seconds = p->is_number() ? p->get<float>() : 0.0f;
        return a_oOut.seconds > 0.0f;
    }
    if (!ReadPoint(Member(a_oEntry, "at"), a_oOut.to)) return false;
    const float length = Vector3::Distance(a_vFrom, a_oOut.to);
    // Speed wins over "seconds" and becomes a time: from (40, -30) to (60, -10) is about 28.3
    // units, which at 12 units a second takes about 2.36 seconds.
    if (a_oEntry.contains("speed")) {
        const float speed = Number(a_oEntry, "speed", 0.0f);
        a_oOut.seconds = speed > 0.0f ? length / speed : 0.0f;
    } else {
        a_oOut.seconds = Number(a_oEntry, "seconds", 0.0f);
    }
    // Must be above zero, since ApplyTo divides by it; a stretch with a speed but no length is
    // therefore refused too.
    return a_oOut.seconds > 0.0f;
}

} // namespace

int CreatureTrack::AnimIndex(const std::string& a_sName) {
    if (a_sName == "idle") return 0;
    if (a_sName == "walk") return 1;
    if (a_sName == "special") return 2;
    return -1;
}

bool CreatureTrack::FromJson(const json& a_oTrack, const std::string& a_sWhat, CreatureTrack& a_oOut) {
    a_oOut = {};
    const json& points = Member(a_oTrack, "waypoints");
    if (!points.is_array() || points.size() < 2 || !ReadPoint(Member(points[0], "at"), a_oOut.start)) {
        TarnwickCore::DebugTools::Log("Creature track " + a_sWhat + ": needs a start and a stretch");
        return false;
    }
    Vector3 at = a_oOut.start;
    for (size_t i = 1; i < points.size(); ++i) {
        Stretch s;
        if (!ReadStretch(points[i], at, s)) {
            TarnwickCore::DebugTools::Log("Creature track " + a_sWhat + ": left out waypoint " + std::to_string(i) + " " +
                                          points[i].dump());
            continue;
        }
        a_oOut.stretches.push_back(s);
        // Moves on only for accepted stretches, so after a left-out waypoint the next one is
        // measured from the last point kept.
        at = s.to;
    }
    const json& loop = Member(a_oTrack, "loop");
    a_oOut.loop = loop.is_boolean() && loop.get<bool>();
    a_oOut.next = static_cast<int>(Number(a_oTrack, "next", -1.0f));
    // "end": the walker leaves when it has come to the end of the track.
    const json& exit = Member(a_oTrack, "exit");
    // "end" is the count of stretches kept, one past the last segment's index: 3 for a track of
    // three stretches.
    a_oOut.exit = exit == "end" ? static_cast<int>(a_oOut.stretches.size()) : static_cast<int>(Number(a_oTrack, "exit", -1.0f));
    return !a_oOut.stretches.empty();
}

float CreatureTrack::TotalSeconds() const {
    float sum = 0.0f;
    for (const Stretch& s : stretches) sum += s.seconds;
    return sum;
}

// Waypoint k is where stretch k - 1 ends (0: the start). A waypoint next to a rest, or at an open
// end, is passed at rest; any other is passed smoothly, heading from its neighbour before to its
// neighbour after.
void CreatureTrack::ApplyTo(BezierSpline& a_oPath) const {
    const size_t n = stretches.size();
    std::vector<Vector3> at{start};
    for (const Stretch& s : stretches) at.push_back(s.to);
    auto tangent = [&](size_t k) -> Vector3 {
        const bool closed = loop && Vector3::Distance(at.front(), at.back()) < 1e-3f;
        // The two ends of a closed loop are the same place, so both get one tangent, taken across
        // the seam from the last waypoint before it to the first after it.
        if (k == 0 || k == n) {
            if (!closed || stretches.front().pause || stretches.back().pause) return Vector3::zero();
            return (at[1] - at[n - 1]) * 0.5f;
        }
        if (stretches[k - 1].pause || stretches[k].pause) return Vector3::zero();
        return (at[k + 1] - at[k - 1]) * 0.5f;
    };
    a_oPath.points.clear();
    a_oPath.Speeds.clear();
    a_oPath.AnimIndex.clear();
    const float c = static_cast<float>(n);
    for (size_t k = 0; k < n; ++k) {
        // SplineWalker adds speed / 200 to its progress each second going forwards, and a segment
        // covers 1 / n of the progress. With four stretches, one of 2.5 seconds gets speed 20: 0.1
        // a second, so 0.25 after 2.5 seconds.
        const float speed = 200.0f / (c * stretches[k].seconds);
        const Vector3 a = at[k], b = at[k + 1];
        // A third of the tangent on either side gives the cubic that has these tangents at its
        // ends. A zero tangent drops the handle onto the waypoint, which makes the easing; in a
        // rest all the control points coincide.
        const Vector3 pts[3] = {a, a + tangent(k) / 3.0f, b - tangent(k + 1) / 3.0f};
        for (const Vector3& p : pts) {
            a_oPath.points.push_back(p);
            a_oPath.Speeds.push_back(speed);
            a_oPath.AnimIndex.push_back(stretches[k].anim);
        }
    }
    // Neighbouring segments share their joint, so n stretches make 3n + 1 points, and this last
    // one keeps Speeds and AnimIndex as long as points.
    a_oPath.points.push_back(at.back());
    a_oPath.Speeds.push_back(a_oPath.Speeds.empty() ? 0.0f : a_oPath.Speeds.back());
    a_oPath.AnimIndex.push_back(a_oPath.AnimIndex.empty() ? 0 : a_oPath.AnimIndex.back());
    a_oPath.modes.assign(n + 1, BezierControlPointMode::Aligned);
    a_oPath.loop = loop;
    a_oPath.iNextPathID = next;
    a_oPath.iSplineExitPointID = exit;
}

} // namespace Verdane
