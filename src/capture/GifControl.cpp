/*
 * Starts and ends recordings by running a tween. RecordClip and RecordCatchUp go through Start,
 * which refuses a second recording; RecordGrowth prepares the clock, then relies on RecordCatchUp.
 * bGrowthRecording remembers that the clock's set-up is still in force, until Update sees the
 * recording end and undoes it.
 */
#include "capture/GifControl.h"

#include "capture/GifRecorder.h"
#include "core/tweens/AnimEffect.h"
#include "core/tweens/AnimEngine.h"
#include "simulation/TimeManager.h"

namespace Verdane {

TimeManager* GifControl::Clock() const {
    if (TimeManager* c = oClock.Get()) return c;
    return TimeManager::Instance();
}

bool GifControl::IsRecording() const {
    const TarnwickCore::AnimEngine* tween = oTween.Get();
    const TarnwickCore::GifRecorder* recorder = oRecorder.Get();
    return (tween && tween->playing) || (recorder && recorder->IsRecording());
}

bool GifControl::Start(float a_fSeconds) {
    TarnwickCore::AnimEngine* tween = oTween.Get();
    if (!tween || IsRecording() || a_fSeconds <= 0.0f) return false;
    tween->timeSeconds = a_fSeconds;
    tween->Restart();
    return true;
}

bool GifControl::RecordClip() { return Start(fClipSeconds); }

bool GifControl::RecordCatchUp() {
    TimeManager* clock = Clock();
    // The waiting seconds must exceed fFastGrowthPeriod: with a period of 10, exactly 10 is
    // refused.
    if (!clock || clock->oGrowthMode != GrowthMode::Paused || clock->fRemainingSecondsToPass <= clock->fFastGrowthPeriod)
        return false;
    // The recording starts first, so a refusal leaves the growth waiting.
    if (!Start(clock->fFastGrowthPeriod)) return false;
    clock->UI_StartFastGrowthButton();
    return true;
}

bool GifControl::RecordGrowth() {
    TimeManager* clock = Clock();
    TarnwickCore::AnimEngine* tween = oTween.Get();
    if (!clock || !tween || IsRecording() || clock->oGrowthMode != GrowthMode::Normal) return false;
    clock->GifRecordGrowth(*tween);
    // Needs GifRecordGrowth to have left the clock Paused, since RecordCatchUp accepts no other
    // mode.
    bGrowthRecording = RecordCatchUp();
    if (!bGrowthRecording) clock->EndGifRecordGrowth(); // nothing was let pass (no hours set)
    return bGrowthRecording;
}

void GifControl::Stop() {
    TarnwickCore::AnimEngine* tween = oTween.Get();
    if (!tween || !tween->playing) return;
    // The last value the effects hear is the end, so the recorder stops with its frames kept.
    tween->Stop();
    tween->Value(1.0f);
    tween->UpdateEffects();
}

void GifControl::Update() {
    // After Stop too, the clock is restored here, once neither tween nor recorder is running.
    if (!bGrowthRecording || IsRecording()) return;
    bGrowthRecording = false;
    if (TimeManager* clock = Clock()) clock->EndGifRecordGrowth();
}

} // namespace Verdane
