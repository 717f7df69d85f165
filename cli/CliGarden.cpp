/*
 * Plays the game's starts, frames and quits for the tool. Open builds a scene, connects it to the
 * in-memory files and the manual clock and runs its first frames; Close saves the tree into those
 * files and drops the scene. The files and the clock outlive each scene, which is how one start's
 * tree and the time away reach the next. Fill the files and set the clock before Open, and call
 * Frames only while a garden is open.
 */
#include "cli/CliGarden.h"

#include "engine/audio/AudioService.h"
#include "engine/audio/SoundBank.h"
#include "engine/backend/headless/HeadlessRenderDevice.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/RenderCapture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "persistence/SaveSlots.h"
#include "persistence/SettingsFile.h"
#include "simulation/TimeManager.h"

namespace VerdaneCli {

namespace {

// The frames a start runs before its tree is open and any waiting growth shows its button.
constexpr int kOpeningFrames = 12;
// The slot list's version line as the game writes it. Without a settings file the first start
// opens slot 0, the tree put there.
constexpr int kSlotListVersion = 0;

} // namespace

// A device given by the caller is borrowed and has to outlive the garden. Otherwise a headless one
// is made and owned here, and device_ points at whichever is in use.
CliGarden::CliGarden(GardenSetup a_setup) : setup_(std::move(a_setup)) {
    if (setup_.device) {
        device_ = setup_.device;
    } else {
        ownDevice_ = std::make_unique<engine::HeadlessRenderDevice>();
        device_ = ownDevice_.get();
    }
    // The sounds are made once, as the start-up makes them behind its loading screen; every start
    // of this process plays the same bank.
    sounds_ = std::make_shared<const engine::SoundBank>(engine::SoundBank::GenerateFromFolder(setup_.contentDir + "/audio"));
}

// Unlike Close, this does not call SaveOpenTree.
CliGarden::~CliGarden() {
    scene_.reset(); // components tear down while the device still exists
}

// The slot list is written with this one slot, so the tree is slot 0. The path is relative to the
// data folder.
std::string CliGarden::PutTree(const std::string& a_sFileName, const std::vector<uint8_t>& a_bytes, const std::string& a_sPot) {
    const std::string path = "Saves/" + a_sFileName;
    files_.CreateDirectory("Saves");
    files_.WriteBytes(path, a_bytes);
    files_.WriteLines("saveslots.bns", Verdane::SettingsFile::WriteSlots(kSlotListVersion, {Verdane::SaveSlot(a_sPot, path)}));
    return path;
}

void CliGarden::Open() {
    if (scene_) Close();
    // Every start gets the same seed again, so a repeated run begins from the same state.
    scene_ = std::make_unique<engine::Scene>(&resources_, &input_, setup_.seed);
    scene_->screen().width = setup_.width;
    scene_->screen().height = setup_.height;
    // The files, clock, app and capture device are connected before the garden is assembled, so
    // that its parts find them from the first moment.
    engine::PlatformServices& platform = scene_->Service<engine::PlatformServices>();
    platform.SetFiles(&files_);
    platform.SetClock(&clock_);
    platform.SetApp(&app_);
    scene_->Service<engine::RenderCapture>().SetDevice(device_);
    VerdaneApp::GardenOptions options;
    options.soundBank = sounds_;
    options.unpaced = true;
    garden_ = VerdaneApp::AssembleGarden(*scene_, setup_.contentDir, engine::PlatformKind::DesktopLinux, options);
    // Twelve frames at a thirtieth of a second are 0.4 seconds of game time.
    Frames(kOpeningFrames);
}

void CliGarden::Close() {
    if (!scene_) return;
    // The save comes first because it reaches the saver and the slots through garden_, which
    // points into the scene. Emptying garden_ afterwards keeps those pointers from outliving it.
    SaveOpenTree();
    scene_.reset();
    garden_ = {};
}

void CliGarden::Frames(int a_iCount) {
    for (int i = 0; i < a_iCount; ++i) {
        input_.NewFrame();
        scene_->BeginFrame(kFrameSeconds);
        // Sound advances by the unscaled frame time, so a changed time scale does not affect it.
        scene_->Service<engine::AudioService>().Backend().Update(scene_->time().unscaledDeltaTime);
        renderer_.Render(*scene_, *device_);
        scene_->EndFrame();
    }
}

float CliGarden::WaitingSeconds() const {
    const Verdane::TimeManager* clock = garden_.clock;
    // The remaining seconds count as waiting only in the paused mode.
    if (!clock || clock->oGrowthMode != Verdane::GrowthMode::Paused) return 0.0f;
    return clock->fRemainingSecondsToPass;
}

bool CliGarden::PlayBackGrowth() {
    Verdane::TimeManager* clock = garden_.clock;
    if (!clock) return false;
    // Not paused means no growth waits for the button, which is success for the caller.
    if (clock->oGrowthMode != Verdane::GrowthMode::Paused) return true;
    // Goes through the HUD's button when there is one, and otherwise calls the clock's handler
    // directly.
    if (engine::Button* button = garden_.hud.hud.fastGrowthButton) button->Press();
    else clock->UI_StartFastGrowthButton();
    // The limit of 900 frames is 30 seconds of game time, and it keeps a playback that never
    // returns to normal from hanging the tool.
    for (int i = 0; i < kMaxPlaybackFrames; ++i) {
        Frames(1);
        if (clock->oGrowthMode == Verdane::GrowthMode::Normal) return true;
    }
    return false;
}

std::string CliGarden::OpenTreeFile() const {
    const Verdane::SaveSlots* slots = garden_.slots;
    const Verdane::ExternalFiles* settings = garden_.settings;
    // The result is empty when no garden is open or the last used slot is not in the list.
    if (!slots || !settings || !slots->IsValidIndex(settings->iLastSaveSlot)) return {};
    return slots->l_oSaveSlots[static_cast<size_t>(settings->iLastSaveSlot)].GetPersistantFilePath();
}

std::optional<std::vector<uint8_t>> CliGarden::SaveOpenTree() {
    const std::string path = OpenTreeFile();
    if (path.empty() || !garden_.saver || !garden_.saver->Save(path)) return std::nullopt;
    // Returns the bytes the game's saver put in the file, so the caller gets exactly the saved
    // document.
    return files_.ReadAllBytes(path);
}

} // namespace VerdaneCli
