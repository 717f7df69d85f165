// Small scene components of the garden's input assembly: the backdrop the guide's handle points
// at, the water tool's aim ring and level gauge, and one-shot particle bursts.
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
class SceneObject;
} // namespace engine

namespace VerdaneApp {

// Keeps a plane collider's face (its up axis) turned towards the main camera, so a ray through the
// pointer always meets it at the depth of its placement.
class BackdropFacer : public engine::Component {
protected:
    void LateUpdate() override;
};

// With the water tool, a soft ring on the soil where the stream would land: under the mouse on a
// computer, under the finger while it is down on a phone; nothing when the pointer misses the soil.
class WaterAimRing : public engine::Component {
public:
    uint32_t soilMask = ~0u;
    float lift = 0.6f;
    bool followHover = true; // a mouse hovers; a finger only points while it is down

protected:
    void LateUpdate() override;

private:
    bool Show(bool a_bOn);
};

// The water tool's button shows the pot's level as a small fill bar, turning warm when low.
class WaterLevelGauge : public engine::Component {
public:
    engine::Weak<engine::Image> fill;
    engine::Color colour{0.29f, 0.64f, 0.84f, 1.0f};
    engine::Color lowColour{0.85f, 0.54f, 0.31f, 1.0f};
    float lowLevel = 0.25f;

protected:
    void LateUpdate() override;
};

// Emits a burst when it first runs and removes its object once the last particle is gone.
class ParticleBurst : public engine::Component {
public:
    int count = 20;

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace VerdaneApp
