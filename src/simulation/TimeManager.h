// The game clock: the one source of simulated time. Keeps a backlog of seconds still to simulate,
// hands each frame a slice of it to the tree, the weeds and the soil water, and ages the tree. A
// large backlog pauses growth and offers a fast-growth playback of it.
#pragma once

#include <string>

#include "core/shared/BehaviourExtended.h"
#include "engine/serial/DateFormat.h"

namespace engine {
class Text;
}

namespace TarnwickCore {
class AnimEngine;
}

namespace Verdane {

class FastGrowthManager;
class UIScreen;
class UIStateManager;

enum class GrowthMode { Normal = 0, Paused = 1, FastGrowth = 2 };

class TimeManager : public TarnwickCore::BehaviourExtended {
public:
    static constexpr float kNewTreeSeconds = 172800.0f; // 48 hours of growth for a new tree
    static constexpr float kDefaultFastForwardSpeed = 50000.0f;

    static TimeManager* Instance();

    /// Adds to the backlog and simulates one slice of it.
    void PassTime(float a_fSeconds);
    void ResetTime() { fRemainingSecondsToPass = 0.0f; }
    // The wall clock of the scene, so a test clock and the saved dates agree.
    engine::DateTime GetCurrentDateTime() const;
    void SetTreeStartDate(const engine::DateTime& a_dtDate) { dtThisTreeStartDate = a_dtDate; }
    const engine::DateTime& GetTreeStartDate() const { return dtThisTreeStartDate; }
    void SetTreeAge(double a_fHours);
    double GetTreeAge() const { return fThisTreeAgeInHours; }
    /// Only in Normal: passes the hours at once (which then waits for fast growth).
    void DebugSkipHours(float a_fHours);
    void DebugSkipHours() { DebugSkipHours(fDebugHoursToAdd); }

    void UI_StartFastGrowthButton();
    void UI_InitialPlayButton();
    void ShowFastGrowthButton();
    void DeactivateFastGrowthMode();
    void TrailerToggleFastGrowth(bool a_bOn, float a_fSecondsPerSecond, bool a_bStopWaterDrain, bool a_bStopWeedGrowth);
    /// For a GIF of growth: weeds and drainage stop, the playback lasts as long as the recording's
    /// tween, and fDebugHoursToAdd of growth are let pass to be played back.
    void GifRecordGrowth(const TarnwickCore::AnimEngine& a_oAnim);
    void EndGifRecordGrowth();

    /// "2 days, 5 hours" for 53 hours.
    static std::string AgeText(double a_fHours);
    const std::string& sAgeText() const { return sAgeText_; }
    bool IsGameShown() const;

    FastGrowthManager* oFastGrowth = nullptr;
    UIScreen* oFastGrowthButton = nullptr;
    engine::Text* oAgeText = nullptr;
    UIStateManager* oUIStateManager = nullptr;
    float fRemainingSecondsToPass = 0.0f;
    float fFastForwardSpeed = kDefaultFastForwardSpeed;
    float fFastGrowthPeriod = 3.0f;
    float fFastGrowthTimer = 0.0f;
    engine::DateTime dtThisTreeStartDate;
    // Hours kept in double: a float stops counting frame-sized steps once a tree is about ten days old.
    double fThisTreeAgeInHours = 0.0;
    GrowthMode oGrowthMode = GrowthMode::Normal;
    float fDebugHoursToAdd = 0.0f;
    float fMinSecondsForFastGrowth = 300.0f;
    bool bTrailerGrowthOn = false;
    bool bTrailerStopWeedGrowth = false;
    bool bTrailerStopWaterDrain = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateModeForBacklog(float a_fSeconds, float a_fDeltaTime);
    void SimulateSlice(float a_fSlice);

    std::string sAgeText_;
    long long iShownDays_ = -1;
    long long iShownHours_ = -1;
};

} // namespace Verdane
