/*
 * Reads creature rigs from JSON and registers a template for each that builds a moving creature.
 * ReadFolder parses the files and FromJson fills one CreatureRig from each, with defaults for
 * missing or mistyped values. Register pairs each rig with the builder of its model and stores a
 * function that runs BuildRig when the template is built. BuildRig makes a root with an Animal,
 * puts the model under it and adds either walked tracks or flown loops. The model templates must
 * be loadable by the time Register runs.
 */
#include "ambience/CreatureRigs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ambience/BezierSpline.h"
#include "ambience/StayOnGround.h"
#include "core/logging/DebugTools.h"
#include "decoration/Animal.h"
#include "decoration/ButterflyBehaviour.h"
#include "decoration/CreatureAnimation.h"
#include "decoration/PassiveDecorationManager.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/splines/SplineComputer.h"
#include "engine/splines/SplineFollower.h"

namespace Verdane {

using nlohmann::json;

namespace {

void Log(const std::string& a_sLine) { TarnwickCore::DebugTools::Log("Creature rig " + a_sLine); }

// Gives the fallback when the object, the key or the value's type is not as expected, so callers
// need no checks. T also decides the conversion: read as an int, 36.9 becomes 36.
template <class T>
T Get(const json& a_oObject, const char* a_sKey, T a_oFallback) {
    if (!a_oObject.is_object()) return a_oFallback;
    auto it = a_oObject.find(a_sKey);
    if (it == a_oObject.end()) return a_oFallback;
    if constexpr (std::is_same_v<T, bool>) return it->is_boolean() ? it->get<bool>() : a_oFallback;
    else if constexpr (std::is_same_v<T, std::string>) return it->is_string() ? it->get<std::string>() : a_oFallback;
    else return it->is_number() ? it->get<T>() : a_oFallback;
}

void ReadFrame(const json& a_oFrame, CreatureRig& a_oOut) {
    const std::string fit = Get<std::string>(a_oFrame, "fit", "soil");
    // An unknown fit counts as soil, and the default reference size follows the fit chosen here,
    // so that gives 114 unless the file sets its own.
    a_oOut.fit = fit == "pot" ? PathFrame::Fit::Pot : fit == "crown" ? PathFrame::Fit::Crown : PathFrame::Fit::Soil;
    const float reference = a_oOut.fit == PathFrame::Fit::Crown ? 40.0f : a_oOut.fit == PathFrame::Fit::Pot ? 131.0f : 114.0f;
    a_oOut.fReferenceHalfSize = Get(a_oFrame, "referenceHalfSize", reference);
}

void ReadWalker(const json& a_oWalker, CreatureRig& a_oOut) {
    const std::string mode = Get<std::string>(a_oWalker, "mode", "loop");
    // Any other mode text, a misspelt one included, means loop.
    a_oOut.mode = mode == "once" ? SplineWalkerMode::Once : mode == "pingpong" ? SplineWalkerMode::PingPong : SplineWalkerMode::Loop;
    a_oOut.bLookForward = Get(a_oWalker, "lookForward", true);
    a_oOut.bRandomStart = Get(a_oWalker, "randomStart", false);
    a_oOut.fTurnSpeed = Get(a_oWalker, "turnSpeed", 0.0f);
    a_oOut.bButterfly = Get<std::string>(a_oWalker, "driver", "") == "butterfly";
}

void ReadFlights(const json& a_oFlights, CreatureRig& a_oOut) {
    // The speed already in the rig is the fallback, so the default of the struct holds when the
    // file gives none.
    a_oOut.fFlightSpeed = Get(a_oFlights, "speed", a_oOut.fFlightSpeed);
    a_oOut.flightChange = Get<std::string>(a_oFlights, "change", "randomly") == "ascending" ? PathChangeBehaviour::ascending
                                                                                             : PathChangeBehaviour::randomly;
    // value() throws on anything but an object, hence the test first; such flights then simply
    // have no loops.
    const json loops = a_oFlights.is_object() ? a_oFlights.value("loops", json::array()) : json::array();
    for (const json& loop : loops) {
        CreatureRig::Flight f;
        f.closed = Get(loop, "closed", true);
        // Malformed points are dropped one by one: a flight of four with one bad point keeps three
        // and still counts.
        for (const json& p : loop.is_object() ? loop.value("points", json::array()) : json::array())
            if (p.is_array() && p.size() == 3 && p[0].is_number() && p[1].is_number() && p[2].is_number())
                f.points.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
        if (f.points.size() >= 3) a_oOut.flights.push_back(std::move(f));
        else Log(a_oOut.name + ": left out a flight of fewer than three points");
    }
}

} // namespace

// Returns false when the rig cannot be used. The output may be partly filled by then, so callers
// must look at the result before keeping it.
bool CreatureRig::FromJson(const json& a_oRig, CreatureRig& a_oOut) {
    // Clears what an earlier read left, since the track and flight lists are only appended to
    // below.
    a_oOut = {};
    if (!a_oRig.is_object()) {
        Log("that is not an object left out");
        return false;
    }
    a_oOut.name = Get<std::string>(a_oRig, "name", "");
    // Without a model key the rig wraps the model of its own name.
    a_oOut.model = Get<std::string>(a_oRig, "model", a_oOut.name);
    if (a_oOut.name.empty() || a_oOut.model.empty()) {
        Log("without a name left out");
        return false;
    }
    if (a_oRig.contains("presence")) {
        // The key alone sets this, even with nothing usable in it: the rig then has 48 and 30 as
        // its own values, and Register does not consult its table.
        a_oOut.bHasPresence = true;
        a_oOut.presence.fTimeFor100PercentActive = Get(a_oRig["presence"], "fTimeFor100PercentActive", 48);
        a_oOut.presence.fTimeBetweenRecheck = Get(a_oRig["presence"], "fTimeBetweenRecheck", 30.0f);
    }
    ReadFrame(a_oRig.value("frame", json::object()), a_oOut);
    a_oOut.bStayOnGround = Get(a_oRig, "stayOnGround", false);
    ReadWalker(a_oRig.value("walker", json::object()), a_oOut);
    const json tracks = a_oRig.value("paths", json::array());
    // A track that fails to read is left out and the later ones move up, so file entry 2 becomes
    // track 1 if entry 1 failed. The name passed on keeps the file's index.
    for (size_t i = 0; tracks.is_array() && i < tracks.size(); ++i) {
        CreatureTrack t;
        if (CreatureTrack::FromJson(tracks[i], a_oOut.name + " path " + std::to_string(i), t)) a_oOut.tracks.push_back(t);
    }
    if (a_oRig.contains("flights")) ReadFlights(a_oRig["flights"], a_oOut);
    // BuildRig relies on this: a rig without tracks is sure to have a flight.
    if (a_oOut.tracks.empty() && a_oOut.flights.empty()) {
        Log(a_oOut.name + ": nothing moves it, left out");
        return false;
    }
    return true;
}

std::vector<CreatureRig> CreatureRig::ReadFolder(const std::string& a_sFolder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code a folder that cannot be opened gives an empty loop instead of an
    // exception; it is logged below and the result is empty. The extension must match exactly, so
    // .JSON is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(a_sFolder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) Log("content: cannot list " + a_sFolder);
    // The order of a directory listing is unspecified; sorting makes the order of the rigs depend
    // on the paths alone.
    std::sort(files.begin(), files.end());
    std::vector<CreatureRig> out;
    for (const auto& path : files) {
        std::ifstream in(path);
        const json j = json::parse(in, nullptr, false);
        // A fresh rig for each file; one unreadable or rejected file does not keep the others out.
        CreatureRig rig;
        if (j.is_discarded()) Log("content: cannot read " + path.string());
        else if (FromJson(j, rig)) out.push_back(std::move(rig));
    }
    return out;
}

namespace {

using Build = std::function<engine::SceneObject*(engine::Scene&, engine::Transform*)>;

// Makes the parent for a group of tracks or flights. One PathFrame on it carries the rig's fit and
// reference size for the whole group.
engine::SceneObject* Child(engine::Scene& a_oScene, const std::string& a_sName, engine::Transform* a_tParent,
                           const CreatureRig& a_oRig) {
    engine::SceneObject* o = a_oScene.CreateObject(a_sName, a_tParent);
    auto* frame = o->AddComponent<PathFrame>();
    frame->eFit = a_oRig.fit;
    frame->fReferenceHalfSize = a_oRig.fReferenceHalfSize;
    return o;
}

void AddWalker(engine::Scene& a_oScene, engine::SceneObject& a_oRoot, engine::SceneObject& a_oModel, const CreatureRig& a_oRig) {
    // The paths hang from the root beside the model. Below the model they would be carried along
    // by the very movement they describe.
    engine::SceneObject* paths = Child(a_oScene, "Paths", a_oRoot.transform(), a_oRig);
    auto* walker = a_oModel.AddComponent<SplineWalker>();
    for (size_t i = 0; i < a_oRig.tracks.size(); ++i) {
        auto* path = a_oScene.CreateObject("Path" + std::to_string(i), paths->transform())->AddComponent<BezierSpline>();
        a_oRig.tracks[i].ApplyTo(*path);
        // Appending in track order keeps Paths[i], the object named Path i and tracks[i] the same
        // path.
        walker->Paths.emplace_back(path);
    }
    walker->mode = a_oRig.mode;
    walker->lookForward = a_oRig.bLookForward;
    walker->bRandomStartPos = a_oRig.bRandomStart;
    walker->fTurnSpeed = a_oRig.fTurnSpeed;
    // The butterfly needs the walker made above, so it is added after it.
    if (a_oRig.bButterfly) a_oModel.AddComponent<ButterflyBehaviour>()->oBirdSpline = walker;
    if (a_oRig.bStayOnGround) a_oModel.AddComponent<StayOnGround>();
}

void AddFlights(engine::Scene& a_oScene, engine::SceneObject& a_oRoot, engine::SceneObject& a_oModel, const CreatureRig& a_oRig) {
    // Beside the model for the same reason as the walker's paths.
    engine::SceneObject* flights = Child(a_oScene, "Flights", a_oRoot.transform(), a_oRig);
    for (size_t i = 0; i < a_oRig.flights.size(); ++i) {
        auto* s = a_oScene.CreateObject("Flight" + std::to_string(i), flights->transform())->AddComponent<engine::SplineComputer>();
        s->points = a_oRig.flights[i].points;
        s->closed = a_oRig.flights[i].closed;
    }
    auto* follower = a_oModel.AddComponent<engine::SplineFollower>();
    follower->followSpeed = a_oRig.fFlightSpeed;
    follower->wrapMode = engine::SplineFollower::Wrap::Loop;
    auto* switcher = a_oModel.AddComponent<SplineSwitcher>();
    switcher->PathChange = a_oRig.flightChange;
    switcher->PathSelect = PathSelection::automatic;
    // Starts the walk motion at once; a model without a CreatureAnimation just moves without it.
    if (auto* motion = a_oModel.GetComponent<CreatureAnimation>()) motion->Walk();
}

// Builds one creature under the given parent. The presence comes in separately because Register
// has already chosen between the rig's own and the table's.
engine::SceneObject* BuildRig(engine::Scene& a_oScene, engine::Transform* a_tParent, const CreatureRig& a_oRig,
                              const CreatureRig::Presence& a_oPresence, const Build& a_oModel) {
    engine::SceneObject* root = a_oScene.CreateObject(a_oRig.name, a_tParent);
    auto* animal = root->AddComponent<Animal>();
    animal->fTimeFor100PercentActive = a_oPresence.fTimeFor100PercentActive;
    animal->fTimeBetweenRecheck = a_oPresence.fTimeBetweenRecheck;
    engine::SceneObject* model = a_oModel(a_oScene, root->transform());
    // If the model builder returns nothing, the root with its Animal is still returned, with
    // nothing to move.
    if (!model) return root;
    // Tracks win: a rig that has both never gets its flights built.
    if (!a_oRig.tracks.empty()) AddWalker(a_oScene, *root, *model, a_oRig);
    else AddFlights(a_oScene, *root, *model, a_oRig);
    return root;
}

} // namespace

void CreatureRig::Register(engine::Resources& a_oResources, const std::vector<CreatureRig>& a_oRigs,
                           const std::map<std::string, Presence>& a_oPresence) {
    // The models' own templates first: a rig may take the name of the model it wraps.
    std::map<std::string, Build> models;
    // The builder is copied, so the map does not depend on what the second loop does to the
    // templates. Looked up later, a second rig on the same model could find the first rig's
    // template and wrap a rig in a rig.
    for (const CreatureRig& rig : a_oRigs)
        if (const engine::Template* t = a_oResources.LoadTemplate(PassiveDecorationManager::kFolder + rig.model))
            models.emplace(rig.model, t->build);
    for (const CreatureRig& rig : a_oRigs) {
        auto model = models.find(rig.model);
        // Only this rig is skipped, and the log names the model it lacked.
        if (model == models.end()) {
            Log(rig.name + ": no creature model " + rig.model);
            continue;
        }
        // The rig's own presence comes first, then the table's entry for the model, not for the
        // rig's name, and last the defaults.
        Presence presence = rig.bHasPresence ? rig.presence : Presence{};
        if (auto p = a_oPresence.find(rig.model); !rig.bHasPresence && p != a_oPresence.end()) presence = p->second;
        // The function runs long after this call may have ended, so it holds copies of the rig,
        // presence and builder; references to the local map or the caller's list could dangle.
        a_oResources.AddTemplate(PassiveDecorationManager::kFolder + rig.name,
                                 [rig, presence, build = model->second](engine::Scene& s, engine::Transform* parent) {
                                     return BuildRig(s, parent, rig, presence, build);
                                 });
    }
}

} // namespace Verdane
