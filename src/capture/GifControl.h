// What the player and authored events ask of the GIF recorder: a clip of a few seconds, the
// catch-up playback of growth that waited (recorded for exactly its length), and the growth GIF of
// the clock's recording set-up (growth let pass with weeds and drainage stopped, then played back).
// All of them run the recorder's tween, whose GifAnim starts and stops the recording.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace TarnwickCore {
class AnimEngine;
class GifRecorder;
} // namespace TarnwickCore

namespace Verdane {

class TimeManager;

class GifControl : public engine::Component {
public:
    engine::Weak<TarnwickCore::AnimEngine> oTween;
    engine::Weak<TarnwickCore::GifRecorder> oRecorder;
    engine::Weak<TimeManager> oClock; // none: the registered clock
    float fClipSeconds = 4.0f;

    /// A clip of fClipSeconds; false while a recording runs.
    bool RecordClip();
    /// When growth waits behind the fast-growth button: starts its playback and records it; false
    /// when none waits.
    bool RecordCatchUp();
    /// The clock's GIF set-up: fDebugHoursToAdd pass and are recorded as they play back; the clock's
    /// switches are cleared again once the tween has run.
    bool RecordGrowth();
    /// Ends the tween (and so the recording) now.
    void Stop();
    bool IsRecording() const;

protected:
    void Update() override;

private:
    TimeManager* Clock() const;
    bool Start(float a_fSeconds);

    bool bGrowthRecording = false;
};

} // namespace Verdane
