// The game's garden in a process of its own, headless: the very start-up and frames the game runs
// (same assembly, same seed, same frame time), over a data folder held in memory so that nothing
// the tool is given is ever written to, and a wall clock that stands where the tool puts it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneAssembly.h"
#include "engine/input/InputState.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Resources.h"

namespace engine {
class RenderDevice;
class Scene;
class SoundBank;
} // namespace engine

namespace VerdaneCli {

struct GardenSetup {
    std::string contentDir;
    uint64_t seed = 0x5eed; // the game's own default
    int width = 1280, height = 720;
    /// Where the frames are drawn; none: a device that only keeps the bookkeeping.
    engine::RenderDevice* device = nullptr;
};

class CliGarden {
public:
    static constexpr float kFrameSeconds = 1.0f / 30.0f; // the game's fixed frame rate
    /// Frames a playback may take at most (it takes three seconds).
    static constexpr int kMaxPlaybackFrames = 30 * 30;

    explicit CliGarden(GardenSetup a_setup);
    ~CliGarden();
    CliGarden(const CliGarden&) = delete;
    CliGarden& operator=(const CliGarden&) = delete;

    /// The data folder the garden starts from; fill it before Open.
    engine::MemoryFileSystem& Files() { return files_; }
    engine::ManualClock& Clock() { return clock_; }
    /// Puts one tree document in Saves/ as slot 0 in the pot, the slot a start opens; returns its path.
    std::string PutTree(const std::string& a_sFileName, const std::vector<uint8_t>& a_bytes, const std::string& a_sPot);

    /// A start of the game: builds the garden as the start-up does, and runs its first frames, which
    /// open the last used slot. A garden already open is closed first (the game quit and restarted).
    void Open();
    /// Closes the open garden as the game does when its window closes: the tree is saved.
    void Close();
    bool IsOpen() const { return scene_ != nullptr; }
    /// Frames of play as the game's frame loop runs them with its fixed frame time.
    void Frames(int a_iCount);

    /// Growth waiting behind the catch-up button, in seconds (0 when none waits).
    float WaitingSeconds() const;
    /// Presses the catch-up button and plays the frames until the playback is over; false when it
    /// did not end within kMaxPlaybackFrames.
    bool PlayBackGrowth();
    /// The open tree's document as its slot's file holds it after a save.
    std::optional<std::vector<uint8_t>> SaveOpenTree();
    /// The open slot's tree file in the data folder.
    std::string OpenTreeFile() const;

    engine::Scene& Scene() { return *scene_; }
    VerdaneApp::GardenScene& Garden() { return garden_; }

private:
    GardenSetup setup_;
    engine::MemoryFileSystem files_;
    engine::ManualClock clock_{{2026, 1, 1, 0, 0, 0}};
    engine::DesktopAppInfo app_;
    engine::Resources resources_;
    engine::InputState input_;
    std::unique_ptr<engine::RenderDevice> ownDevice_;
    engine::RenderDevice* device_ = nullptr;
    engine::SceneRenderer renderer_;
    std::shared_ptr<const engine::SoundBank> sounds_;
    std::unique_ptr<engine::Scene> scene_;
    VerdaneApp::GardenScene garden_;
};

} // namespace VerdaneCli
