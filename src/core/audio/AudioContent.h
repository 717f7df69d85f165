// Builds the audio manager's object tree from the generated sound bank: one child per group
// carrying its StoredAudio, one grandchild per variation carrying its source.
#pragma once

#include "engine/audio/SoundBank.h"
#include "engine/scene/Scene.h"

namespace TarnwickCore {

class AudioManager;

/// Creates an object named "AudioManager" (under parent when given) with every group of the
/// bank, and adds the manager last so that it finds them all at its creation.
AudioManager* BuildAudioManager(engine::Scene& a_scene, const engine::SoundBank& a_bank,
                                engine::Transform* a_parent = nullptr);

} // namespace TarnwickCore
