// Save and load of a full-size tree (15 branches, trunk at its node cap), each against the limit set
// by pugixml itself: its serialisation of the same document for a save, its parse for a load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/platform/Clock.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/serial/NetNumberFormat.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "persistence/SaveSlots.h"
#include "persistence/TreeDocumentWriter.h"
#include "simulation/Branch.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"

namespace {

constexpr int kTrunkNodes = 571; // the trunk's cap: floor(10 * 10 / 7 * 40)
constexpr int kBranches = 15;

std::string Num(float a_v) { return engine::FormatFloat(a_v); }

std::string Vec(const char* a_sName, float a_x, float a_y, float a_z) {
    return std::string("<") + a_sName + "><x>" + Num(a_x) + "</x><y>" + Num(a_y) + "</y><z>" + Num(a_z) + "</z></" +
           a_sName + ">";
}

// Nodes along a gently curving line, with the irregular digits a grown tree has.
std::string Nodes(int a_iCount, float a_fBaseY, float a_fLean) {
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

std::string Leaf() { return "<Leaf>" + Vec("LeafRot", 3.5f, 127.25f, 0.75f) + Vec("LeafScale", 61.3f, 61.3f, 61.3f) + "</Leaf>"; }

std::string FullSizeDocument() {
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
    void write(const void* a_data, size_t a_size) override { text.append(static_cast<const char*>(a_data), a_size); }
    std::string text;
};

class Pot {
public:
    Pot() {
        engine::PlatformLog::Get().SetStderrEnabled(false);
        auto& services = scene.Service<engine::PlatformServices>();
        services.SetFiles(&files);
        services.SetClock(&clock);
        scene.CreateObject("Saves")->AddComponent<Verdane::SaveSlots>();
        scene.CreateObject("Settings")->AddComponent<Verdane::ExternalFiles>();
        tree = scene.CreateObject("Tree")->AddComponent<Verdane::TreeManager>();
        scene.CreateObject("TimeManager")->AddComponent<Verdane::TimeManager>();
        saver = scene.CreateObject("SaveLoad")->AddComponent<Verdane::SaveLoadTree>();
        files.WriteAllText("Saves/full.xml", FullSizeDocument());
        saver->Load("Saves/full.xml");
        scene.EndFrame();
        // Reopened from the game's own indented text, as every tree is after its first save.
        saver->Save("Saves/full.xml");
        saver->Load("Saves/full.xml");
        scene.EndFrame();
    }
    engine::MemoryFileSystem files;
    engine::ManualClock clock{engine::DateTime{2019, 7, 4, 18, 5, 9}};
    engine::Scene scene;
    Verdane::TreeManager* tree = nullptr;
    Verdane::SaveLoadTree* saver = nullptr;
};

Pot& SharedPot() {
    static Pot pot;
    return pot;
}

template <class F>
double MeanMilliseconds(int a_iRuns, F&& a_f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < a_iRuns; ++i) a_f();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / a_iRuns;
}

void Report(benchmark::State& a_state, double a_fOursMs, double a_fLimitMs) {
    a_state.counters["ms"] = a_fOursMs;
    a_state.counters["limit_ms"] = a_fLimitMs;
    a_state.counters["ratio"] = a_fOursMs / a_fLimitMs;
}

double PugiSaveMilliseconds(const pugi::xml_document& a_doc) {
    return MeanMilliseconds(50, [&] {
        StringWriter writer;
        a_doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
        benchmark::DoNotOptimize(writer.text.data());
    });
}

// Build the document from the live tree, serialise it and write it with its backup. Numbers come
// from the text cache the previous save filled, as they do for every save but the first.
void BM_SaveFullTree(benchmark::State& a_state) {
    Pot& pot = SharedPot();
    const double limit = PugiSaveMilliseconds(*pot.saver->BuildDocument());
    double total = 0.0;
    for (auto _ : a_state) total += MeanMilliseconds(1, [&] { benchmark::DoNotOptimize(pot.saver->Save("Saves/out.xml")); });
    a_state.counters["bytes"] = static_cast<double>(pot.files.ReadAllText("Saves/out.xml")->size());
    Report(a_state, total / static_cast<double>(a_state.iterations()), limit);
}
BENCHMARK(BM_SaveFullTree)->Unit(benchmark::kMillisecond);

// The same save with every number formatted afresh, as the first save after opening a tree does
// (which reserves the text size of the file it opened).
void BM_SaveFullTreeColdNumbers(benchmark::State& a_state) {
    Pot& pot = SharedPot();
    const double limit = PugiSaveMilliseconds(*pot.saver->BuildDocument());
    const size_t openedSize = pot.files.ReadAllText("Saves/full.xml")->size();
    double total = 0.0;
    for (auto _ : a_state) {
        a_state.PauseTiming();
        auto numbers = std::make_unique<Verdane::FloatTextCache>();
        a_state.ResumeTiming();
        total += MeanMilliseconds(1, [&] {
            pugi::xml_document doc;
            Verdane::TreeDocumentSources sources;
            sources.oTrunk = pot.tree->Branches().front();
            Verdane::TreeDocumentWriter(*numbers).SaveTree(doc, sources);
            pot.files.WriteAllText("Saves/out.xml", Verdane::TreeDocumentWriter::ToText(doc, openedSize), {.keepBackup = true});
        });
    }
    Report(a_state, total / static_cast<double>(a_state.iterations()), limit);
}
BENCHMARK(BM_SaveFullTreeColdNumbers)->Unit(benchmark::kMillisecond);

// Parse, check and rebuild every branch, node and leaf (freeing the old tree at the end of the frame
// is not counted).
void BM_LoadFullTree(benchmark::State& a_state) {
    Pot& pot = SharedPot();
    pot.saver->Save("Saves/full.xml");
    const std::string text = *pot.files.ReadAllText("Saves/full.xml");
    const double limit = MeanMilliseconds(50, [&] {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
    });
    double total = 0.0;
    for (auto _ : a_state) {
        total += MeanMilliseconds(1, [&] { pot.saver->Load("Saves/full.xml"); });
        a_state.PauseTiming();
        pot.scene.EndFrame();
        a_state.ResumeTiming();
    }
    Report(a_state, total / static_cast<double>(a_state.iterations()), limit);
    a_state.counters["branches"] = pot.tree->BranchCount();
}
BENCHMARK(BM_LoadFullTree)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
