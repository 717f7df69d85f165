// A shader name plus named properties ("_Color", "_Dryness", "_MainTex"...) that the GPU side
// binds to the shader's uniforms of the same name. Shared by every renderer that holds it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Object.h"

namespace engine {

class Texture;

// The shaders the renderer offers; a material naming another falls back to Lit.
namespace Shaders {
inline constexpr const char* Lit = "Verdane/Lit";               // soft key + ambient + rim
inline constexpr const char* Cutout = "Verdane/Cutout";         // lit, alpha-tested cards
// Foliage: two leaf tones, a per-cluster variation, dryness browning and the watering flash.
inline constexpr const char* Leaf = "Verdane/Leaf";             // the solid core of a leaf cluster
inline constexpr const char* LeafCards = "Verdane/LeafCards";   // its alpha-tested outline cards
inline constexpr const char* Transparent = "Verdane/Transparent";
inline constexpr const char* Soil = "Verdane/Soil";
inline constexpr const char* Water = "Verdane/Water";
inline constexpr const char* Background = "Verdane/Background"; // screen gradient
inline constexpr const char* Line = "Verdane/Line";
inline constexpr const char* ContactShadow = "Verdane/ContactShadow";
inline constexpr const char* Unlit = "Verdane/Unlit";
inline constexpr const char* UI = "Verdane/UI"; // overlay: texture × vertex colour, no depth
inline constexpr const char* ShadowCaster = "Verdane/ShadowCaster"; // depth from the key light (the device's own)
} // namespace Shaders

// Draw order buckets: lower queues draw first.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Decal = 2500; // contact shadow: after the ground it darkens
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
} // namespace RenderQueue

enum class CullMode { Off, Back, Front };

struct MaterialProperty {
    enum class Kind { Float, Int, Color, Vector, Texture };
    std::string name;
    Kind kind = Kind::Float;
    float f = 0.0f;
    int i = 0;
    Vector4 v;
    std::shared_ptr<Texture> texture;
};

class Material : public Object {
public:
    explicit Material(std::string shader = Shaders::Lit);

    // A separate material with the same shader and properties (per-object tinting).
    std::shared_ptr<Material> Clone() const;

    const std::string& shader() const { return shader_; }
    void SetShader(std::string s);

    // The shader's queue unless set explicitly.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int q) { renderQueue_ = q; }
    bool transparent() const { return renderQueue_ >= RenderQueue::Decal && renderQueue_ < RenderQueue::Overlay; }

    CullMode cull = CullMode::Back;

    void SetFloat(const std::string& name, float v);
    void SetInt(const std::string& name, int v);
    void SetColor(const std::string& name, Color c);
    void SetVector(const std::string& name, Vector4 v);
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t);

    // Absent properties read as the fallback; a property of another kind is converted where
    // it makes sense (int <-> float) and reads as the fallback otherwise.
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    int GetInt(const std::string& name, int fallback = 0) const;
    Color GetColor(const std::string& name, Color fallback = Color::white()) const;
    Vector4 GetVector(const std::string& name, Vector4 fallback = {}) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return Find(name) != nullptr; }

    // "_Color", the main tint.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }

    const std::vector<MaterialProperty>& properties() const { return properties_; }
    // Rises on every property change; the GPU side re-binds a material only when it moved.
    uint64_t version() const { return version_; }

    static int DefaultQueueFor(const std::string& shader);

private:
    const MaterialProperty* Find(const std::string& name) const;
    MaterialProperty& Slot(const std::string& name, MaterialProperty::Kind kind);

    std::string shader_;
    int renderQueue_ = RenderQueue::Geometry;
    std::vector<MaterialProperty> properties_; // few per material: a flat list beats a map
    uint64_t version_ = 1;
};

} // namespace engine
