/*
 * Remembers the frame of the latest claim; one made in frame 10 still counts in frame 11, not in
 * 12.
 */
#include "engine/ui/KeyboardFocus.h"

#include "engine/scene/Scene.h"

namespace engine {

void KeyboardFocus::Claim() { claimedFrame_ = scene_.time().frameCount; }

bool KeyboardFocus::IsClaimed() const { return claimedFrame_ >= scene_.time().frameCount - 1; }

bool KeyboardFocus::Claimed(Scene& a_scene) { return a_scene.Service<KeyboardFocus>().IsClaimed(); }

} // namespace engine
