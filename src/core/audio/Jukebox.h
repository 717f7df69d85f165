// Keeps the music playing: whenever the current piece has ended, the music group picks the next.
#pragma once

#include "engine/scene/Component.h"

namespace TarnwickCore {

class StoredAudio;

class Jukebox : public engine::Component {
public:
    /// Plays "Music" unless it is already playing, and keeps the group as the current track.
    void NextTrack();

    engine::Weak<StoredAudio> currentTrack;

protected:
    void Start() override { NextTrack(); }
    void Update() override;
};

} // namespace TarnwickCore
