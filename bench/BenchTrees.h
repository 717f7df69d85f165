// The trees the benchmarks measure, built one way for all of them:
// - grown: a tree grown by the game's own code until nothing changes (every branch at its node
//   limit or at the largest distance from the seed; the trunk stops near 300 units, about 300
//   nodes, short of its 571-node cap);
// - capped: a document at the caps (15 branches, the trunk at its 571 nodes, 1.23 MB), as a
//   long-lived or imported tree may have, opened through the game's loader;
// - young: a tree that has all its branches and room on every one, for the worst fast-growth slice.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "core/shared/FloatVar.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/serial/NetNumberFormat.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "persistence/SaveSlots.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"

namespace bench_trees {

inline size_t NodeCount(const Verdane::TreeManager& a_tree) {
    size_t n = 0;
    for (Verdane::Branch* b : a_tree.Branches()) n += b->nNodes.size();
    return n;
}

/// Left alone a branch stops at the end of its 50-unit growth curve; the largest tree a player
/// grows has every branch steered on whenever it got there. This gives each branch at its curve's
/// end a curve far out of reach along its growth direction, as the growth guide would.
inline void SteerOnEveryBranch(Verdane::TreeManager& a_tree) {
    for (Verdane::Branch* b : a_tree.Branches()) {
        if ((!b->bReachedCurveEnd && b->NodeCount() > 2) || !b->oGrowthCurve || b->nNodes.empty()) continue;
        const engine::Vector3 tip = b->nNodes.back()->vFinalPosition, d = b->vGrowthDirection;
        *b->oGrowthCurve->points = {tip, tip + d * 200.0f, tip + d * 800.0f, tip + d * 1000.0f};
        b->GrowthWithoutChange = 1;
        b->bReachedCurveEnd = false;
    }
}

/// Grows a_tree with slices far beyond the 100-pass cap until it has every branch it may have and
/// five rounds in a row add no node. The scene's step moves the child caps.
inline void GrowUntilStill(engine::Scene& a_scene, Verdane::TreeManager& a_tree) {
    int still = 0;
    for (int i = 0; i < 3000 && (a_tree.BranchCount() < a_tree.MaximumBranches || still < 5); ++i) {
        SteerOnEveryBranch(a_tree);
        const size_t before = NodeCount(a_tree);
        a_tree.GrowBranchesAndLeaves(1e6f);
        a_tree.NewBranchTimer(1e6f);
        a_scene.Step(0.0f);
        Verdane::BonsaiGlobal::oWaterLevel()->SetValue(1.0f);
        still = NodeCount(a_tree) == before ? still + 1 : 0;
    }
}

/// A young tree with room on every branch: the trunk grown for three slices past the 100-pass cap
/// (near the height where growth stops), then a_iBranches branches started along it at once. The
/// new branches are two nodes long with room for about a hundred more.
inline void GrowYoungTree(engine::Scene& a_scene, Verdane::TreeManager& a_tree, int a_iBranches) {
    for (int i = 0; i < 3; ++i) {
        SteerOnEveryBranch(a_tree);
        a_tree.GrowBranchesAndLeaves(1e6f);
        a_scene.Step(0.0f);
    }
    for (int i = 0; i < 200 && a_tree.BranchCount() < a_iBranches; ++i) a_tree.NewBranchTimer(1e3f);
    a_scene.Step(0.0f);
    Verdane::BonsaiGlobal::oWaterLevel()->SetValue(1.0f);
}

namespace detail {

constexpr int kTrunkNodes = 571; // the trunk's cap: floor(10 * 10 / 7 * 40)
constexpr int kBranches = 15;

inline std::string Num(float a_v) { return engine::FormatFloat(a_v); }

inline std::string Vec(const char* a_sName, float a_x, float a_y, float a_z) {
    return std::string("<") + a_sName + "><x>" + Num(a_x) + "</x><y>" + Num(a_y) + "</y><z>" + Num(a_z) + "</z></" +
           a_sName + ">";
}

// Nodes along a gently curving line, with the irregular digits a grown tree has.
inline std::string Nodes(int a_iCount, float a_fBaseY, float a_fLean) {
    std::string out = "<NodeList>";
    for (int i = 0; i < a_iCount; ++i) {
        const float t = static_cast<float>(i);
        const float x = a_fLean * t + 0.37f * std::sin(t * 0.13f);
        const float y = a_fBaseY + t * 0.97f;
        const float z = 0.21f * std::cos(t * 0.07f);
        out += "<Node>" + Vec("Position", x, y, z) + Vec("FinalPosition", x, y, z) + "<Radius>" +
               Num(std::max(0.05f, 9.8f - t * 0.017f)) + "</Radius><ReachedFinalLength>True</ReachedFinalLength></Node>";
    }
    return out + "</NodeList>";
}

inline std::string Leaf() {
    return "<Leaf>" + Vec("LeafRot", 3.5f, 127.25f, 0.75f) + Vec("LeafScale", 61.3f, 61.3f, 61.3f) + "</Leaf>";
}

inline std::string CompactCappedDocument() {
    std::string children;
    for (int b = 1; b < kBranches; ++b) {
        const int at = 20 + 35 * (b - 1);
        const int count = (kTrunkNodes - at) / 2;
        children += "<Branch><TreeObjectID>Branch" + std::to_string(b + 1) + "</TreeObjectID><ParentNode>" +
                    std::to_string(at) + "</ParentNode>" + Vec("GrowthDirection", 0.7f, 0.6f, 0.3f) +
                    Nodes(count, static_cast<float>(at) * 0.97f, b % 2 ? 0.8f : -0.8f) + Leaf() + "<SubSegment /></Branch>";
    }
    return "<BonsaiSave><SaveVersion>9</SaveVersion><BuildVersion>1.4</BuildVersion><Date>2019-07-04-18-05-09</Date>"
           "<TreeStartDate>2019-06-01-10-00-00</TreeStartDate><TreeAgeHours>792.5</TreeAgeHours>"
           "<UsersTreeName>Bonsai 1</UsersTreeName><Decorations /><Weeds /><Tree><TreeType>Default</TreeType>"
           "<Branch><TreeObjectID>Branch1</TreeObjectID><ParentNode>0</ParentNode>" +
           Vec("GrowthDirection", 0, 1, 0) + Nodes(kTrunkNodes, 0.0f, 0.01f) + Leaf() + "<SubSegment>" + children +
           "</SubSegment></Branch></Tree><Watering><LastWatered>2019-07-04-18-05-09</LastWatered>"
           "<WaterLevel>0.75</WaterLevel></Watering></BonsaiSave>";
}

struct StringWriter final : pugi::xml_writer {
    explicit StringWriter(std::string& a_sText) : text(a_sText) {}
    void write(const void* a_data, size_t a_size) override { text.append(static_cast<const char*>(a_data), a_size); }
    std::string& text;
};

} // namespace detail

/// The capped tree's document in the game's own indented layout, as every tree is after its first save.
inline const std::string& CappedDocument() {
    static const std::string text = [] {
        pugi::xml_document doc;
        const std::string compact = detail::CompactCappedDocument();
        doc.load_buffer(compact.data(), compact.size());
        std::string out;
        detail::StringWriter writer(out);
        doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
        return out;
    }();
    return text;
}

/// A pot with the game's persistence around its tree: settings, slots, clock and saver over an
/// in-memory file system holding the capped document as "Saves/full.xml", opened unless asked not
/// to. The game's singletons allow one pot at a time.
class Pot {
public:
    /// a_files: where the saves go instead of the in-memory file system (which still holds the
    /// document that is opened).
    explicit Pot(bool a_bOpen = true, engine::IFileSystem* a_files = nullptr) {
        engine::PlatformLog::Get().SetStderrEnabled(false);
        auto& services = scene.Service<engine::PlatformServices>();
        services.SetFiles(a_files ? a_files : &files);
        if (a_files) a_files->WriteAllText("Saves/full.xml", CappedDocument());
        services.SetClock(&clock);
        scene.CreateObject("Saves")->AddComponent<Verdane::SaveSlots>();
        scene.CreateObject("Settings")->AddComponent<Verdane::ExternalFiles>();
        tree = scene.CreateObject("Tree")->AddComponent<Verdane::TreeManager>();
        timeManager = scene.CreateObject("TimeManager")->AddComponent<Verdane::TimeManager>();
        saver = scene.CreateObject("SaveLoad")->AddComponent<Verdane::SaveLoadTree>();
        files.WriteAllText("Saves/full.xml", CappedDocument());
        if (!a_bOpen) return;
        saver->Load("Saves/full.xml");
        scene.EndFrame();
    }
    engine::MemoryFileSystem files;
    engine::ManualClock clock{engine::DateTime{2019, 7, 4, 18, 5, 9}};
    engine::Scene scene;
    Verdane::TreeManager* tree = nullptr;
    Verdane::TimeManager* timeManager = nullptr;
    Verdane::SaveLoadTree* saver = nullptr;
};

} // namespace bench_trees
