// Save and load of the tree at the caps (BenchTrees.h: 15 branches, the trunk at its 571 nodes,
// 1.23 MB), each against the limit set by pugixml itself: its serialisation of the same document
// for a save, its parse of the same bytes for a load.
// - saves into the in-memory file system, and one to disk (temporary file, fsync, rename, backup);
// - loads like for like: warm (ours and pugixml's parse taken in turns in one process, medians
//   compared) and cold (each the first of its kind in a fresh process).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "BenchTrees.h"
#include "engine/platform/DesktopFileSystem.h"
#include "persistence/TreeDocumentWriter.h"

namespace {

using bench_trees::Pot;

struct StringWriter final : pugi::xml_writer {
    explicit StringWriter(std::string& a_sText) : text(a_sText) {}
    void write(const void* a_data, size_t a_size) override { text.append(static_cast<const char*>(a_data), a_size); }
    std::string& text;
};

// What growth does to a tree between two saves: every radius thickens a little and each tip moves
// on, so about a seventh of the document's numbers change.
void Grow(Pot& a_pot) {
    for (Verdane::Branch* branch : a_pot.tree->Branches()) {
        for (auto& node : branch->nNodes) node->fRadius += 0.0007f;
        if (!branch->nNodes.empty()) branch->nNodes.back()->vPosition.y += 0.013f;
    }
}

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

double MillisecondsOf(const std::function<void()>& a_f) {
    const auto start = std::chrono::steady_clock::now();
    a_f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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

double Median(std::vector<double> a_v) {
    if (a_v.empty()) return 0.0;
    std::nth_element(a_v.begin(), a_v.begin() + static_cast<long>(a_v.size() / 2), a_v.end());
    return a_v[a_v.size() / 2];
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
        Grow(pot);
        a_state.ResumeTiming();
        total += MeanMilliseconds(1, [&] { benchmark::DoNotOptimize(pot.saver->Save("Saves/out.xml")); });
    }
    a_state.counters["bytes"] = static_cast<double>(pot.files.ReadAllText("Saves/out.xml")->size());
    Report(a_state, total / static_cast<double>(a_state.iterations()), limit);
}
BENCHMARK(BM_SaveFullTree)->Unit(benchmark::kMillisecond);

// The same save to a real disk, as the game writes it: a temporary file, flushed to the device,
// renamed over the slot's file with the old one kept as its backup, and the folder flushed. What
// the disk adds is the device's flush, so this is reported as time, with the in-memory limit.
void BM_SaveFullTreeToDisk(benchmark::State& a_state) {
    SharedPotSlot().reset();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("verdane_bench_save_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Saves");
    {
        engine::DesktopFileSystem disk(dir.string());
        Pot pot(true, &disk);
        pot.saver->Save("Saves/full.xml");
        const double limit = SerialiseLimit(pot);
        std::vector<double> times;
        for (auto _ : a_state) {
            a_state.PauseTiming();
            Grow(pot);
            a_state.ResumeTiming();
            times.push_back(MillisecondsOf([&] { benchmark::DoNotOptimize(pot.saver->Save("Saves/full.xml")); }));
        }
        a_state.counters["backup"] = std::filesystem::exists(dir / "Saves/full.xml.bak") ? 1.0 : 0.0;
        Report(a_state, Median(times), limit);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveFullTreeToDisk)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

// The first save after opening the tree: the opened document is brought up to date (nothing grew,
// so only what the reader found in another form is written afresh).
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

// pugixml's parse of the tree's bytes into a new document: what a load cannot do without.
double ParseOnce(const std::string& a_sText) {
    return MillisecondsOf([&] {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(a_sText.data(), a_sText.size()));
    });
}

// Opening the tree in a fresh scene (the scene's set-up is not counted): read the file, parse,
// check and rebuild every branch, node and leaf.
double LoadOnce(size_t* a_branches = nullptr) {
    auto pot = std::make_unique<Pot>(false);
    const double ms = MillisecondsOf([&] { pot->saver->Load("Saves/full.xml"); });
    if (a_branches) *a_branches = static_cast<size_t>(pot->tree->BranchCount());
    return ms;
}

// Warm: a load and a parse taken in turns, so the machine's moods fall on both alike; the medians
// are compared.
void BM_LoadFullTree(benchmark::State& a_state) {
    SharedPotSlot().reset();
    const std::string& text = bench_trees::CappedDocument();
    std::vector<double> ours, limit;
    size_t branches = 0;
    for (int i = 0; i < 3; ++i) { // both once before measuring: the first of each is the cold case
        ParseOnce(text);
        LoadOnce();
    }
    for (auto _ : a_state) {
        a_state.PauseTiming();
        limit.push_back(ParseOnce(text));
        a_state.ResumeTiming();
        ours.push_back(LoadOnce(&branches));
    }
    Report(a_state, Median(ours), Median(limit));
    a_state.counters["branches"] = static_cast<double>(branches);
}
BENCHMARK(BM_LoadFullTree)->Unit(benchmark::kMillisecond)->Iterations(40);

// Runs a_f in a fresh child process and returns what it measured: the first of its kind there,
// with nothing of it in the caches or the heap.
double InFreshProcess(const std::function<double()>& a_f) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nan("");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const double ms = a_f();
        const ssize_t written = write(pipeEnds[1], &ms, sizeof ms);
        _exit(written == sizeof ms ? 0 : 1);
    }
    close(pipeEnds[1]);
    double ms = std::nan("");
    if (read(pipeEnds[0], &ms, sizeof ms) != sizeof ms) ms = std::nan("");
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return ms;
}

// Cold: each load and each parse the first of its kind in a fresh process (forked after the text
// exists), as when the game opens its tree at start; the medians are compared.
void BM_LoadFullTree_Cold(benchmark::State& a_state) {
    SharedPotSlot().reset();
    const std::string& text = bench_trees::CappedDocument();
    std::vector<double> ours, limit;
    for (auto _ : a_state) {
        limit.push_back(InFreshProcess([&] { return ParseOnce(text); }));
        ours.push_back(InFreshProcess([] { return LoadOnce(); }));
    }
    Report(a_state, Median(ours), Median(limit));
}
BENCHMARK(BM_LoadFullTree_Cold)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
