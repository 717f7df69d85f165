/*
 * Loads camera settings from JSON over values the camera objects already hold. ReadFile turns a
 * path into a document, and ApplyController, ApplyZoom and Layout each wrap the object they are
 * given in a Reader, which copies a value out only when it passes its checks. Missing keys are
 * silent, while rejected ones gather into one log line written when the Reader goes out of scope.
 * A bad key therefore costs only its own setting, and the good ones beside it still take effect.
 */
#include "input/CameraContent.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"
#include "engine/curves/CurveJson.h"
#include "input/CameraController.h"
#include "input/CameraZoom.h"

namespace Verdane {

using nlohmann::json;

namespace {

constexpr const char* kLogTag = "Camera";

// Reads typed values out of one JSON object, noting each rejected key for a single log line.
class Reader {
public:
    // Null is accepted quietly because ReadFile returns it after logging its own failure. The
    // document is held by reference, so it must outlive the Reader.
    Reader(const json& j, std::string section) : j_(j), section_(std::move(section)) {
        if (!j_.is_null() && !j_.is_object()) Reject("", "not an object");
    }
    ~Reader() {
        if (!problems_.empty())
            TarnwickCore::DebugTools::Log("\"" + section_ + "\": " + problems_ + " (kept the defaults)", kLogTag);
    }
    // Also true for a null document, where nothing was rejected.
    bool ok() const { return problems_.empty(); }

    void Float(const char* key, float& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number()) return Reject(key, "not a number");
        out = v->get<float>();
    }
    // Starting from the current value lets a missing or mistyped key pass the range test when that
    // value is positive, so a mistyped key is reported once, by Float.
    void PositiveFloat(const char* key, float& out) {
        float v = out;
        Float(key, v);
        if (v > 0.0f) out = v;
        else Reject(key, "must be above 0");
    }
    void Vector(const char* key, engine::Vector3& out) {
        const json* v = Find(key);
        if (!v) return;
        // All three elements are checked before any is read, so a bad vector never leaves the
        // target half written.
        if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
            !(*v)[2].is_number())
            return Reject(key, "not [x, y, z]");
        out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
    }
    void Curve(const char* key, engine::AnimationCurve& out) {
        const json* v = Find(key);
        if (!v) return;
        std::string error;
        // Parsed into a local first, so a failed or empty curve leaves the existing one intact.
        engine::AnimationCurve c = engine::CurveFromJson(*v, &error);
        if (!error.empty() || c.length() == 0) return Reject(key, error.empty() ? "no keys" : error);
        out = std::move(c);
    }
    void Mode(const char* key, CameraMode& out) {
        // The order must match the numeric values of CameraMode, because the index is cast
        // straight to it: "PanUp" and 2 both select value 2.
        static const char* names[] = {"AroundZero", "PanPivot", "PanUp", "Base"};
        const json* v = Find(key);
        if (!v) return;
        for (int i = 0; i < 4; ++i)
            if ((v->is_string() && v->get<std::string>() == names[i]) || (v->is_number_integer() && v->get<int>() == i)) {
                out = static_cast<CameraMode>(i);
                return;
            }
        Reject(key, "not a camera mode");
    }
    void Reject(const std::string& key, const std::string& why) {
        if (!problems_.empty()) problems_ += "; ";
        problems_ += key.empty() ? why : key + " " + why;
    }

private:
    // Yields null for a missing key or a non-object document; a key present with a JSON null is
    // still found, then rejected by type.
    const json* Find(const char* key) const {
        if (!j_.is_object()) return nullptr;
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    const json& j_;
    std::string section_;
    std::string problems_;
};

} // namespace

namespace CameraContent {


json ReadFile(const std::string& a_sPath) {
    std::ifstream in(a_sPath);
    if (!in) {
        TarnwickCore::DebugTools::Log("Cannot open " + a_sPath + "; the camera keeps its defaults", kLogTag);
        return nullptr;
    }
    // The false argument turns off exceptions, so malformed text comes back as a discarded value.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        TarnwickCore::DebugTools::Log(a_sPath + " is not JSON; the camera keeps its defaults", kLogTag);
        return nullptr;
    }
    return j;
}

// A false result means something was rejected, yet the accepted values have already been written.
bool ApplyController(const json& a_oJson, CameraController& c) {
    Reader r(a_oJson, "controller");
    r.Mode("e_CameraMode", c.e_CameraMode);
    r.Float("speed", c.speed);
    r.Float("drag", c.drag);
    r.Float("fSwipeDrag", c.fSwipeDrag);
    r.Float("f2FingerPanThreshold", c.f2FingerPanThreshold);
    r.Float("fSwipeSpeed", c.fSwipeSpeed);
    r.PositiveFloat("ClampCameraSpeed", c.ClampCameraSpeed);
    r.Float("DistanceTowardFocusPivot", c.DistanceTowardFocusPivot);
    r.Float("fMultiTouchInputDeadZone", c.fMultiTouchInputDeadZone);
    r.Float("LeftPointDistanceMultiplier", c.LeftPointDistanceMultiplier);
    r.Float("LeftPointSideMultiplier", c.LeftPointSideMultiplier);
    r.Curve("oPosReturn", c.oPosReturn);
    // A zero duration would never finish the animation and leave the menus half faded.
    r.PositiveFloat("fReturnToDefaultTime", c.fReturnToDefaultTime);
    r.Curve("oSwapBonsaiCurve", c.oSwapBonsaiCurve);
    r.PositiveFloat("fSwapBonsaiTime", c.fSwapBonsaiTime);
    r.Float("fSlideDistance", c.fSlideDistance);
    return r.ok();
}

bool ApplyZoom(const json& a_oJson, CameraZoom& z) {
    Reader r(a_oJson, "zoom");
    r.Float("TouchZoomSpeed", z.TouchZoomSpeed);
    r.Float("MouseWheelZoomSpeed", z.MouseWheelZoomSpeed);
    float nearest = z.fMaxZoom, farthest = z.fMinZoom;
    r.Float("fMaxZoom", nearest);
    r.Float("fMinZoom", farthest);
    // The limits are judged as a pair, and the nearer one is the larger number: -10 and -60 pass,
    // -60 and -10 are both refused. If the file gives only one, it is tested against the other's
    // current value.
    if (farthest <= nearest) {
        z.fMaxZoom = nearest;
        z.fMinZoom = farthest;
    } else {
        r.Reject("fMinZoom", "must not be nearer than fMaxZoom");
    }
    r.Float("fPinchZoomThreshold", z.fPinchZoomThreshold);
    r.Curve("oZoomReturn", z.oZoomReturn);
    return r.ok();
}

// Returns no success flag, so rejected keys show only in the log and their fields keep the
// struct's defaults.
CameraRigLayout Layout(const json& a_oJson) {
    CameraRigLayout l;
    Reader r(a_oJson, "layout");
    r.Vector("vRootPosition", l.vRootPosition);
    r.Vector("vPivotPosition", l.vPivotPosition);
    r.Vector("vPivotEuler", l.vPivotEuler);
    r.Float("fStartZoom", l.fStartZoom);
    r.Vector("vCameraLocalPosition", l.vCameraLocalPosition);
    r.PositiveFloat("fFieldOfView", l.fFieldOfView);
    r.PositiveFloat("fNearClip", l.fNearClip);
    r.PositiveFloat("fFarClip", l.fFarClip);
    return l;
}

} // namespace CameraContent

} // namespace Verdane
