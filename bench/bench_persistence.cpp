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
    explicit StringWriter(std::string& a_sText) : text(a_sText) {}
    void write(const void* a_data, size_t a_size) override { text.append(static_cast<const char*>(a_data), a_size); }
    std::string& text;
};

// A pot whose tree was opened from a file in the game's own indented layout, as every tree is after
// its first save. Nothing has been saved from it yet.
class Pot {
public:
    explicit Pot(bool a_bOpen = true) {
        engine::PlatformLog::Get().SetStderrEnabled(false);
        auto& services = scene.Service<engine::PlatformServices>();
        services.SetFiles(&files);
        services.SetClock(&clock);
        scene.CreateObject("Saves")->AddComponent<Verdane::SaveSlots>();
        scene.CreateObject("Settings")->AddComponent<Verdane::ExternalFiles>();
        tree = scene.CreateObject("Tree")->AddComponent<Verdane::TreeManager>();
        scene.CreateObject("TimeManager")->AddComponent<Verdane::TimeManager>();
        saver = scene.CreateObject("SaveLoad")->AddComponent<Verdane::SaveLoadTree>();
        files.WriteAllText("Saves/full.xml", IndentedText());
        if (!a_bOpen) return;
        saver->Load("Saves/full.xml");
        scene.EndFrame();
    }
    // What growth does to a tree between two saves: every radius thickens a little and each tip
    // moves on, so about a seventh of the document's numbers change.
    void Grow() {
        for (Verdane::Branch* branch : tree->Branches()) {
            for (auto& node : branch->nNodes) node->fRadius += 0.0007f;
            if (!branch->nNodes.empty()) branch->nNodes.back()->vPosition.y += 0.013f;
        }
    }
    static const std::string& IndentedText() {
        static const std::string text = [] {
            pugi::xml_document doc;
            const std::string compact = FullSizeDocument();
            doc.load_buffer(compact.data(), compact.size());
            std::string out;
            StringWriter writer(out);
            doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
            return out;
        }();
        return text;
    }
    engine::MemoryFileSystem files;
    engine::ManualClock clock{engine::DateTime{2019, 7, 4, 18, 5, 9}};
    engine::Scene scene;
    Verdane::TreeManager* tree = nullptr;
    Verdane::SaveLoadTree* saver = nullptr;
};

// The game's singletons allow one pot at a time, so the shared one is dropped before a benchmark
// that opens pots of its own.
std::unique_ptr<Pot>& SharedPotSlot() {
    static std::unique_ptr<Pot> pot;
    return pot;
}

Pot& SharedPot() {
    if (!SharedPotSlot()) SharedPotSlot() = std::make_unique<Pot>();
    return *SharedPotSlot();
}

template <class F>
double MeanMilliseconds(int a_iRuns, F&& a_f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < a_iRuns; ++i) a_f();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / a_iRuns;
}

// The least of several batches: the machine's noise only ever adds time, and the limit should be
// pugixml at its best.
template <class F>
double BestMilliseconds(F&& a_f) {
    double best = MeanMilliseconds(5, a_f);
    for (int batch = 0; batch < 9; ++batch) best = std::min(best, MeanMilliseconds(5, a_f));
    return best;
}

void Report(benchmark::State& a_state, double a_fOursMs, double a_fLimitMs) {
    a_state.counters["ms"] = a_fOursMs;
    a_state.counters["limit_ms"] = a_fLimitMs;
    a_state.counters["ratio"] = a_fOursMs / a_fLimitMs;
}

// pugixml's serialisation of the tree's document, into text storage it has used before.
double SerialiseLimit(Pot& a_pot) {
    const std::unique_ptr<pugi::xml_document> doc = a_pot.saver->BuildDocument();
    std::string text;
    return BestMilliseconds([&] {
        text.clear();
        StringWriter writer(text);
        doc->save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
        benchmark::DoNotOptimize(text.data());
    });
}

// The usual save: the tree grew since the last one (not timed), and the save brings the last
// document up to date, serialises it and writes it with its backup.
void BM_SaveFullTree(benchmark::State& a_state) {
    Pot& pot = SharedPot();
    pot.saver->Save("Saves/out.xml");
    const double limit = SerialiseLimit(pot);
    double total = 0.0;
    for (auto _ : a_state) {
        a_state.PauseTiming();
        pot.Grow();
        a_state.ResumeTiming();
        total += MeanMilliseconds(1, [&] { benchmark::DoNotOptimize(pot.saver->Save("Saves/out.xml")); });
    }
    a_state.counters["bytes"] = static_cast<double>(pot.files.ReadAllText("Saves/out.xml")->size());
    Report(a_state, total / static_cast<double>(a_state.iterations()), limit);
}
BENCHMARK(BM_SaveFullTree)->Unit(benchmark::kMillisecond);

// The first save after opening the tree: the opened document is brought up to date with every
// number formatted afresh.
void BM_SaveFirstAfterOpening(benchmark::State& a_state) {
    SharedPotSlot().reset();
    double limit = 0.0;
    double total = 0.0;
    for (auto _ : a_state) {
        a_state.PauseTiming();
        auto pot = std::make_unique<Pot>();
        if (limit == 0.0) limit = SerialiseLimit(*pot);
        a_state.ResumeTiming();
        total += MeanMilliseconds(1, [&] { benchmark::DoNotOptimize(pot->saver->Save("Saves/full.xml")); });
        a_state.PauseTiming();
        pot.reset();
        a_state.ResumeTiming();
    }
    Report(a_state, total / static_cast<double>(a_state.iterations()), limit);
}
BENCHMARK(BM_SaveFirstAfterOpening)->Unit(benchmark::kMillisecond)->Iterations(40);

// A save into a new document, as a new tree's first save does: every element created, numbers from
// the cache. No full-size tree is saved like this, as it was opened or saved before; what a
// full-size tree pays this for is the rebuild of its document every few hundred saves, which
// happens in a frame without a save.
void BM_SaveIntoNewDocument(benchmark::State& a_state) {
    Pot& pot = SharedPot();
    const double limit = SerialiseLimit(pot);
    std::string text;
    double total = 0.0;
    for (auto _ : a_state) {
        total += MeanMilliseconds(1, [&] {
            const std::unique_ptr<pugi::xml_document> doc = pot.saver->BuildDocument();
            Verdane::TreeDocumentWriter::ToText(*doc, text);
            pot.files.WriteAllText("Saves/out.xml", text, {.keepBackup = true});
        });
    }
    Report(a_state, total / static_cast<double>(a_state.iterations()), limit);
}
BENCHMARK(BM_SaveIntoNewDocument)->Unit(benchmark::kMillisecond);

// Opening the tree in a fresh scene: parse, check and rebuild every branch, node and leaf (the
// scene's set-up is not counted).
void BM_LoadFullTree(benchmark::State& a_state) {
    SharedPotSlot().reset();
    const std::string& text = Pot::IndentedText();
    const double limit = BestMilliseconds([&] {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
    });
    double total = 0.0;
    size_t branches = 0;
    for (auto _ : a_state) {
        a_state.PauseTiming();
        auto pot = std::make_unique<Pot>(false);
        a_state.ResumeTiming();
        total += MeanMilliseconds(1, [&] { pot->saver->Load("Saves/full.xml"); });
        a_state.PauseTiming();
        branches = pot->tree->BranchCount();
        pot.reset();
        a_state.ResumeTiming();
    }
    Report(a_state, total / static_cast<double>(a_state.iterations()), limit);
    a_state.counters["branches"] = static_cast<double>(branches);
}
BENCHMARK(BM_LoadFullTree)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

BENCHMARK_MAIN();
