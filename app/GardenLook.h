// The authored look of the garden scene (content/scene/garden.json): colours, light, water,
// camera framing (the pots have their own content). Missing or malformed values keep the defaults below.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace VerdaneApp {

struct GardenLook {
    // Background sphere and its five gradient colours.
    float backgroundRadius = 2500.0f;
    std::vector<std::pair<std::string, engine::Color>> backgroundColours;
    float belowHeight = 0.3f;

    engine::Vector3 lightEuler{50, -30, 0};
    engine::Color lightColor{1, 0.96f, 0.9f, 1};
    float lightIntensity = 1.0f;
    float lightSoftness = 0.5f;
    engine::Color ambientSky{0.65f, 0.7f, 0.75f, 1};
    engine::Color ambientGround{0.4f, 0.36f, 0.33f, 1};
    engine::Color rimColor{1, 0.95f, 0.85f, 1};
    float rimStrength = 0.3f;
    float rimPower = 3.0f;

    float rigScale = 40.0f;
    engine::Vector3 pivot{0, 1.2f, 0};
    float pitch = 15.0f;
    float startZoom = -10.0f;         // rig units, within the zoom's -15..-5
    float portraitStartZoom = -12.0f; // taller than wide
    float nearClip = 2.0f;
    float farClip = 8000.0f;
    engine::Color cameraBackground{0.9f, 0.9f, 0.85f, 1};

    float wetPatchRadius = 20.0f; // the darker patch where the stream lands
    float dropScale = 1.0f;       // size of the stream's drops against the care content's
    engine::Color waterColor{0.5f, 0.75f, 0.85f, 0.55f};
    float waterOpacity = 0.85f;
    engine::Color waterRim{1.0f, 1.0f, 0.97f, 0.8f}; // the bright line where water meets the pot

    float shadowMinRadius = 14.0f;
    float shadowSpreadFactor = 0.55f;
    float shadowHeight = 1.7f;
    engine::Color shadowColor{0.16f, 0.11f, 0.08f, 1};
    float shadowAlpha = 0.5f;
    float footShadowAlpha = 0.75f;   // where the pot stands on its stand
    float treeShadowStrength = 0.6f; // of the key light's shadow map
    float treeShadowSoftness = 1.5f; // texels

    engine::Color barkColour1{0.36f, 0.25f, 0.17f, 1};
    engine::Color barkColour2{0.55f, 0.42f, 0.31f, 1};
    float barkGradientHeight = 90.0f;

    float windStrength = 1.5f;               // world units at the tips; 0: still
    engine::Vector3 windDirection{0.8f, 0.0f, 0.6f}; // across the ground
    float windPace = 0.9f;

    // Reads the file; false (defaults kept, one log line) when it cannot be read.
    bool Load(const std::string& path);
};

} // namespace VerdaneApp
