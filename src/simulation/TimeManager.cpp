/*
 * Feeds elapsed time to the tree, weeds, water and age through one backlog of seconds,
 * fRemainingSecondsToPass. Each frame PassTime adds to the backlog, lets its size decide the
 * growth mode, then simulates one slice and takes it off. A backlog over fMinSecondsForFastGrowth
 * pauses the clock until the player starts the playback, which runs at raised speed and then
 * returns to Normal. The trailer switch bypasses these mode changes.
 */
#include "simulation/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "ambience/TrailerScript.h"
#include "care/WaterManager.h"
#include "care/WeedSpawning.h"
#include "core/tweens/AnimEffect.h"
#include "core/tweens/AnimEngine.h"
#include "core/audio/AudioManager.h"
#include "core/files/SaveRequests.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/FastGrowthManager.h"
#include "simulation/InstanceSlot.h"
#include "simulation/TreeManager.h"
#include "ui/Tutorial.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"

namespace Verdane {

namespace {

void PlayClick() {
    if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance()) audio->PlayAudioClip("MenuClick", true);
}

} // namespace

TimeManager* TimeManager::Instance() { return InstanceSlot<TimeManager>::Get(); }

void TimeManager::Awake() { InstanceSlot<TimeManager>::Register(this); }

void TimeManager::Start() {
    if (!oFastGrowthButton) return;
    // A tree opened during creation may already be waiting for fast growth; hiding its button
    // would leave the clock paused with no way on.
    if (oGrowthMode == GrowthMode::Paused && IsGameShown()) return;
    oFastGrowthButton->ToggleOnOff(false, false);
}

void TimeManager::Update() { PassTime(time().deltaTime); }

// Without a UI manager or a current state the game counts as not shown.
bool TimeManager::IsGameShown() const {
    const UIState* state = oUIStateManager ? oUIStateManager->CurrentState() : nullptr;
    return state && state->Settings().IsInGame();
}

// Time received and time simulated are separate: a_fSeconds only enlarges the backlog, while the
// slice depends on the real frame time. At a frame of 0.02 seconds and a speed of 3600, one call
// simulates at most 72 seconds, however much has just been added.
void TimeManager::PassTime(float a_fSeconds) {
    const float dt = time().deltaTime;
    if (bTrailerGrowthOn) fRemainingSecondsToPass += a_fSeconds;
    else UpdateModeForBacklog(a_fSeconds, dt);
    // The mode is settled before this test, so a large gap pauses the clock before any of it is
    // simulated. While paused the backlog still grows.
    if (oGrowthMode == GrowthMode::Paused) return;
    const float slice = std::min(fRemainingSecondsToPass, dt * fFastForwardSpeed);
    SimulateSlice(slice);
    fRemainingSecondsToPass -= slice;
}

void TimeManager::UpdateModeForBacklog(float a_fSeconds, float a_fDeltaTime) {
    if (oGrowthMode == GrowthMode::FastGrowth) {
        // The playback owns the backlog: what arrives meanwhile is not added.
        fFastGrowthTimer += a_fDeltaTime;
        if (oFastGrowth) oFastGrowth->SetProgress(fFastGrowthTimer / fFastGrowthPeriod);
    } else {
        fRemainingSecondsToPass += a_fSeconds;
    }
    // Playback ends as soon as no more than one frame's worth is left; that rest stays in the
    // backlog and is worked off in Normal mode.
    if (fRemainingSecondsToPass > fMinSecondsForFastGrowth && oGrowthMode == GrowthMode::Normal) ShowFastGrowthButton();
    else if (fRemainingSecondsToPass <= a_fDeltaTime && oGrowthMode == GrowthMode::FastGrowth) DeactivateFastGrowthMode();
}

void TimeManager::SimulateSlice(float a_fSlice) {
    TreeManager* tree = TreeManager::Instance();
    // With the trailer's save lock the tree is not grown from here, yet weeds, water and age still
    // advance.
    if (tree && !TrailerScript::SaveLockedIn(*scene())) {
        tree->GrowBranchesAndLeaves(a_fSlice);
        tree->NewBranchTimer(a_fSlice);
    }
    if (!bTrailerStopWeedGrowth && tree && tree->oWeedSpawner) tree->oWeedSpawner->SpawnWeedsTimer(a_fSlice);
    // The water manager owns the level: without one there is no soil to dry out.
    if (!bTrailerStopWaterDrain)
        if (WaterManager* water = WaterManager::Instance()) water->PassTime(a_fSlice);
    // The sum is kept in double because slices are tiny in hours: 0.016 seconds is about 0.0000044
    // hours, which a float holding 1000 hours would round away.
    SetTreeAge(fThisTreeAgeInHours + static_cast<double>(a_fSlice) / 3600.0);
}

void TimeManager::SetTreeAge(double a_fHours) {
    fThisTreeAgeInHours = a_fHours;
    const long long days = static_cast<long long>(std::floor(a_fHours / 24.0));
    const long long hours = static_cast<long long>(std::floor(a_fHours)) - 24 * days;
    // The text changes once an hour; formatting it every frame would be wasted.
    if (days == iShownDays_ && hours == iShownHours_) return;
    iShownDays_ = days;
    iShownHours_ = hours;
    sAgeText_ = AgeText(a_fHours);
    if (oAgeText) oAgeText->text = sAgeText_;
}

// Whole days are taken out first and the rest is shown as hours: 49.5 gives 2 days and 49 - 48 =
// 1, so "2 days, 1 hour".
std::string TimeManager::AgeText(double a_fHours) {
    const long long d = static_cast<long long>(std::floor(a_fHours / 24.0));
    const long long h = static_cast<long long>(std::floor(a_fHours)) - 24 * d;
    return std::to_string(d) + (d == 1 ? " day" : " days") + ", " + std::to_string(h) + (h == 1 ? " hour" : " hours");
}

void TimeManager::DebugSkipHours(float a_fHours) {
    // During playback PassTime would drop the added hours, and while paused it would only pile
    // them up.
    if (oGrowthMode != GrowthMode::Normal) return;
    PassTime(a_fHours * 60.0f * 60.0f);
}

void TimeManager::ShowFastGrowthButton() {
    // Paused even when the game is not on screen; UI_InitialPlayButton can start the playback from
    // there.
    oGrowthMode = GrowthMode::Paused;
    if (!IsGameShown()) return;
    if (oFastGrowthButton) oFastGrowthButton->ToggleOnOff(true, false);
    if (oFastGrowth) oFastGrowth->SetProgress(0.0f);
}

void TimeManager::UI_StartFastGrowthButton() {
    // This keeps the speed above 1. A backlog of 36000 seconds with a period of 10 gives 3600,
    // while a backlog shorter than the period would play slower than real time.
    if (fRemainingSecondsToPass > fFastGrowthPeriod) {
        fFastGrowthTimer = 0.0f;
        oGrowthMode = GrowthMode::FastGrowth;
        // The whole backlog plays back in fFastGrowthPeriod real seconds, whatever the frame rate.
        fFastForwardSpeed = fRemainingSecondsToPass / fFastGrowthPeriod;
        if (IsGameShown()) {
            if (oFastGrowthButton) oFastGrowthButton->ToggleOnOff(false, false);
        } else if (oFastGrowth) {
            oFastGrowth->SetProgress(0.0f);
        }
    }
    PlayClick();
}

void TimeManager::UI_InitialPlayButton() {
    if (GetTreeAge() != 0.0) {
        // Playback starts on the registered clock, which need not be this object. That call plays
        // the click itself, so this path adds none.
        if (TimeManager* clock = Instance()) clock->UI_StartFastGrowthButton();
        if (oUIStateManager) oUIStateManager->ReturnToGame();
        return;
    }
    PlayClick();
    if (oFastGrowthButton) oFastGrowthButton->ToggleOnOff(false, false);
    if (oUIStateManager) oUIStateManager->SetUIState(UIStates::ContinueGameTrees, false);
}

// Called before PassTime works out its slice, so the restored speed already applies to that same
// frame.
void TimeManager::DeactivateFastGrowthMode() {
    oGrowthMode = GrowthMode::Normal;
    if (oFastGrowth) oFastGrowth->SetProgress(1.0f);
    scene()->Service<TarnwickCore::SaveRequests>().RequestSaveOfLastSlot();
    fFastForwardSpeed = kDefaultFastForwardSpeed;
    Tutorial::Request("MoveArrow");
}

void TimeManager::TrailerToggleFastGrowth(bool a_bOn, float a_fSecondsPerSecond, bool a_bStopWaterDrain,
                                          bool a_bStopWeedGrowth) {
    if (a_bOn) {
        bTrailerGrowthOn = true;
        bTrailerStopWaterDrain = a_bStopWaterDrain;
        bTrailerStopWeedGrowth = a_bStopWeedGrowth;
        fFastForwardSpeed = a_fSecondsPerSecond;
        // The flag and speed must be set first, since this call already simulates a slice and
        // would otherwise pause on the huge backlog. Ten million seconds is about 115 days of
        // growth.
        PassTime(10000000.0f);
        return;
    }
    bTrailerGrowthOn = false;
    // Dropping the rest keeps the next normal frame from seeing a huge backlog and pausing.
    fRemainingSecondsToPass = 0.0f;
    // The normal speed, not 0: a clock left at 0 would stall every slice until a pause.
    fFastForwardSpeed = kDefaultFastForwardSpeed;
    bTrailerStopWaterDrain = false;
    bTrailerStopWeedGrowth = false;
}

void TimeManager::GifRecordGrowth(const TarnwickCore::AnimEngine& a_oAnim) {
    bTrailerStopWaterDrain = true;
    bTrailerStopWeedGrowth = true;
    // Playback takes its speed from this period, so a playback started afterwards lasts as long as
    // the animation.
    fFastGrowthPeriod = a_oAnim.TimeSeconds();
    DebugSkipHours(fDebugHoursToAdd);
}

void TimeManager::EndGifRecordGrowth() {
    bTrailerStopWaterDrain = false;
    bTrailerStopWeedGrowth = false;
}

engine::DateTime TimeManager::GetCurrentDateTime() const {
    // Before the object belongs to a scene there is no service to ask, so local time is used.
    return scene() ? scene()->Service<engine::PlatformServices>().clock().Now() : engine::NowLocal();
}

} // namespace Verdane
