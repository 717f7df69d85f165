// What the game does between opening its window and its first frame of play, shown by the loading
// screen from the very first frame: the sounds are synthesised on a worker while the main thread
// registers the species and loads the fonts; then the garden is assembled, and its first frame
// opens the slot's tree while the loading screen fades away over it. The percentage is the share
// of that work done (each step weighed by what it costs, content/ui/loading.json).
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "SceneAssembly.h"
#include "engine/audio/SoundBank.h"
#include "ui/LoadingScreenBuilder.h"

namespace VerdaneApp {

class StartUpSequence {
public:
    StartUpSequence(engine::Scene& a_scene, std::string a_sContentDir, engine::PlatformKind a_ePlatform, GardenOptions a_options);
    ~StartUpSequence();
    StartUpSequence(const StartUpSequence&) = delete;
    StartUpSequence& operator=(const StartUpSequence&) = delete;

    /// One loading frame: ticks the screen and does the steps that are ready, one after another
    /// while the frame has time. True once the garden is assembled: from then on the scene runs
    /// its own frames (the first opens the tree).
    bool Step(float a_fDeltaTime);
    bool Assembled() const { return bAssembled; }
    /// The share of the start-up done, 0..1.
    float Progress() const { return fProgress; }
    GardenScene& Garden() { return oGarden; }

private:
    enum class Stage { FirstFrame, Species, Fonts, Sounds, Garden, Done };
    bool DoNextStep();
    void Finish(const std::string& a_sStep);
    float Weight(const std::string& a_sStep) const;

    engine::Scene& oScene;
    std::string sContentDir;
    engine::PlatformKind ePlatform;
    GardenOptions oOptions;
    Verdane::LoadingScreen oLoading;
    std::future<engine::SoundBank> oSounds;
    Stage eStage = Stage::FirstFrame;
    float fProgress = 0.0f;
    bool bAssembled = false;
    GardenScene oGarden;
};

} // namespace VerdaneApp
