#include "StartUpSequence.h"

#include <chrono>

#include "engine/platform/PlatformLog.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIResources.h"
#include "ui/LoadScene.h"
#include "ui/UiJson.h"

namespace VerdaneApp {

StartUpSequence::StartUpSequence(engine::Scene& a_scene, std::string a_sContentDir, engine::PlatformKind a_ePlatform,
                                 GardenOptions a_options)
    : oScene(a_scene), sContentDir(std::move(a_sContentDir)), ePlatform(a_ePlatform), oOptions(std::move(a_options)) {
    oLoading = Verdane::BuildLoadingScreen(oScene, Verdane::UiJson::ReadFile(sContentDir + "/ui/loading.json"));
    Verdane::LoadScene* loader = oLoading.loader;
    loader->fnRealProgress = [this] { return fProgress; };
    loader->fnIsDone = [this] { return bAssembled; };
    loader->BeginLoad();
    // The sounds are the longest step and need nothing of the scene: a worker makes them meanwhile.
    const std::string audio = sContentDir + "/audio";
    oSounds = std::async(std::launch::async, [audio, options = oOptions.sounds] {
        return engine::SoundBank::GenerateFromFolder(audio, options);
    });
}

StartUpSequence::~StartUpSequence() {
    if (oSounds.valid()) oSounds.wait();
}

float StartUpSequence::Weight(const std::string& a_sStep) const {
    for (const auto& [name, weight] : oLoading.steps)
        if (name == a_sStep) return weight;
    return 0.0f;
}

void StartUpSequence::Finish(const std::string& a_sStep) { fProgress = std::min(1.0f, fProgress + Weight(a_sStep)); }

// Steps follow each other within one loading frame while the frame has time left, so the start-up
// waits for no frame it does not need; the first frame only shows the screen.
bool StartUpSequence::Step(float a_fDeltaTime) {
    if (bAssembled) return true;
    oLoading.loader->Tick(a_fDeltaTime);
    const auto began = std::chrono::steady_clock::now();
    constexpr std::chrono::milliseconds kFrameBudget{12};
    while (DoNextStep()) {
        const bool firstFrame = eStage == Stage::Species;
        if (bAssembled || firstFrame || std::chrono::steady_clock::now() - began >= kFrameBudget) break;
    }
    return bAssembled;
}

// The next step when it is ready; false when it has to wait.
bool StartUpSequence::DoNextStep() {
    switch (eStage) {
    case Stage::FirstFrame:
        // Nothing but the screen itself: the window shows it at once.
        eStage = Stage::Species;
        return true;
    case Stage::Species:
        RegisterSpecies(oScene, sContentDir);
        Finish("species");
        eStage = Stage::Fonts;
        return true;
    case Stage::Fonts:
        // Faces the interface draws with, so the first frame of play does not stall on them.
        for (const char* face : {"Regular", "Bold", "Icons"}) oScene.Service<engine::UIResources>().GetFont(face);
        Finish("fonts");
        eStage = Stage::Sounds;
        return true;
    case Stage::Sounds:
        if (oSounds.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        oOptions.soundBank = std::make_shared<const engine::SoundBank>(oSounds.get());
        Finish("sounds");
        eStage = Stage::Garden;
        return true;
    case Stage::Garden:
        oGarden = AssembleGarden(oScene, sContentDir, ePlatform, oOptions);
        Finish("garden");
        eStage = Stage::Done;
        bAssembled = true;
        return true;
    case Stage::Done:
        break;
    }
    return false;
}

} // namespace VerdaneApp
