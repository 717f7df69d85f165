// Opens arbitrary bytes as a tree file and saves the tree, then saves it again after a change. Each
// save updates the document it had (the opened file's, then its own) in place, and must give exactly
// the text a document built afresh from the same tree gives.
#include <cstdlib>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "persistence/SaveSlots.h"
#include "persistence/TreeDocumentWriter.h"
#include "simulation/Branch.h"
#include "simulation/Node.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"

using namespace Verdane;

namespace {

void ExpectSaveAsNewDocument(engine::MemoryFileSystem& a_files, SaveLoadTree& a_saver) {
    if (!a_saver.Save("Saves/out.xml")) return;
    std::string fresh;
    TreeDocumentWriter::ToText(*a_saver.BuildDocument(), fresh);
    if (a_files.ReadAllText("Saves/out.xml") != fresh) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PlatformLog::Get().SetStderrEnabled(false);
    engine::MemoryFileSystem files;
    engine::ManualClock clock{engine::DateTime{2019, 7, 4, 18, 5, 9}};
    engine::Scene scene;
    auto& services = scene.Service<engine::PlatformServices>();
    services.SetFiles(&files);
    services.SetClock(&clock);
    scene.CreateObject("Saves")->AddComponent<SaveSlots>();
    scene.CreateObject("Settings")->AddComponent<ExternalFiles>();
    TreeManager* tree = scene.CreateObject("Tree")->AddComponent<TreeManager>();
    scene.CreateObject("TimeManager")->AddComponent<TimeManager>();
    SaveLoadTree* saver = scene.CreateObject("SaveLoad")->AddComponent<SaveLoadTree>();
    files.CreateDirectory("Saves");
    files.WriteBytes("Saves/tree.xml", std::span<const uint8_t>(data, size));
    saver->Load("Saves/tree.xml");
    scene.EndFrame();
    ExpectSaveAsNewDocument(files, *saver);
    // A change the next save must find: a thicker trunk base and a tip moved on.
    if (!tree->Branches().empty() && !tree->Branches().front()->nNodes.empty()) {
        Branch& trunk = *tree->Branches().front();
        trunk.nNodes.front()->fRadius += 0.5f;
        trunk.nNodes.back()->vPosition.y += 0.25f;
        trunk.nNodes.back()->bHasReachedFinalLength = !trunk.nNodes.back()->bHasReachedFinalLength;
    }
    ExpectSaveAsNewDocument(files, *saver);
    return 0;
}
