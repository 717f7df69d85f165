// Per-scene registry of what draws and lights the scene, plus the scene-wide lighting
// settings. Renderers and lights enter it while enabled, so a frame never searches the tree.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Scene;
class MeshRenderer;
class LineRenderer;
class Light;
class Renderer;

// How edges are smoothed. Automatic: multisampling on graphics hardware, none on a software
// rasteriser (where four samples cost about twice the frame and the edge filter a third more).
enum class AntiAliasing { Automatic, Off, EdgeFilter, Multisample };

struct RenderSettings {
    Color ambientSky{0.62f, 0.66f, 0.72f, 1.0f};    // light from above on surfaces facing up
    Color ambientGround{0.36f, 0.33f, 0.30f, 1.0f}; // bounce from below
    Color rimColor{1.0f, 0.95f, 0.85f, 1.0f};
    float rimStrength = 0.35f;
    float rimPower = 3.0f;
    AntiAliasing antiAliasing = AntiAliasing::Automatic;
    // The key light's shadow from what casts one onto materials with "_ReceiveShadows".
    bool shadows = true;
    float shadowStrength = 0.6f;
    float shadowSoftness = 1.5f; // texels of the shadow map
    // Wind on materials with "_Wind": how far the tips sway (world units; 0: still), the way it
    // blows across the ground (x, z) and its pace. A look only: nothing the scene stores moves.
    float windStrength = 1.5f;
    float windX = 0.8f, windZ = 0.6f;
    float windPace = 0.9f;
};

class RenderWorld {
public:
    explicit RenderWorld(Scene&) {}

    RenderSettings settings;

    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<LineRenderer*>& lineRenderers() const { return lineRenderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    // Renderers that build their mesh per view (particles).
    const std::vector<Renderer*>& otherRenderers() const { return others_; }

    void Add(MeshRenderer* r) { AddTo(meshRenderers_, r); }
    void Remove(MeshRenderer* r) { RemoveFrom(meshRenderers_, r); }
    void Add(LineRenderer* r) { AddTo(lineRenderers_, r); }
    void Remove(LineRenderer* r) { RemoveFrom(lineRenderers_, r); }
    void Add(Light* l) { AddTo(lights_, l); }
    void Remove(Light* l) { RemoveFrom(lights_, l); }
    void AddOther(Renderer* r) { AddTo(others_, r); }
    void RemoveOther(Renderer* r) { RemoveFrom(others_, r); }

private:
    template <class T>
    static void AddTo(std::vector<T*>& v, T* p) {
        if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
    }
    template <class T>
    static void RemoveFrom(std::vector<T*>& v, T* p) {
        v.erase(std::remove(v.begin(), v.end(), p), v.end());
    }

    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<LineRenderer*> lineRenderers_;
    std::vector<Light*> lights_;
    std::vector<Renderer*> others_;
};

} // namespace engine
