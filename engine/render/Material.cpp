/*
 * Holds a shader name, its draw state and a flat list of named properties. Setters go through
 * Slot, which finds or adds the entry and raises the version; getters go through Find and return a
 * fallback when the name is absent or its kind does not fit. Choosing a shader also resets the
 * queue and the culling.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace engine {

using Kind = MaterialProperty::Kind;

Material::Material(std::string shader) { SetShader(std::move(shader)); }

// The constructor derives queue and culling from the shader, so both are copied afterwards to keep
// explicit settings. Textures are shared with the source, not duplicated.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(shader_);
    m->SetName(name());
    m->renderQueue_ = renderQueue_;
    m->cull = cull;
    m->properties_ = properties_;
    return m;
}

// Overwrites a queue or cull mode set earlier, so set those after the shader. Properties are kept.
void Material::SetShader(std::string s) {
    shader_ = std::move(s);
    renderQueue_ = DefaultQueueFor(shader_);
    cull = shader_ == Shaders::Background ? CullMode::Front : CullMode::Back;
    if (shader_ == Shaders::Cutout || shader_ == Shaders::LeafCards || shader_ == Shaders::Line || shader_ == Shaders::UI ||
        shader_ == Shaders::Water || shader_ == Shaders::ContactShadow)
        cull = CullMode::Off;
    ++version_;
}

int Material::DefaultQueueFor(const std::string& shader) {
    if (shader == Shaders::Background) return RenderQueue::Background;
    if (shader == Shaders::Cutout || shader == Shaders::LeafCards) return RenderQueue::AlphaTest;
    if (shader == Shaders::ContactShadow) return RenderQueue::Decal;
    if (shader == Shaders::Transparent || shader == Shaders::Water || shader == Shaders::Line)
        return RenderQueue::Transparent;
    if (shader == Shaders::UI) return RenderQueue::Overlay;
    // Names not matched above, including unknown ones, are drawn with the solid geometry.
    return RenderQueue::Geometry;
}

const MaterialProperty* Material::Find(const std::string& name) const {
    for (const MaterialProperty& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

// The reference points into the vector and may dangle once another property is added, so the
// setters write through it at once.
MaterialProperty& Material::Slot(const std::string& name, Kind kind) {
    ++version_;
    for (MaterialProperty& p : properties_)
        if (p.name == name) {
            // A name has one entry: setting it with another kind changes that entry's kind, and
            // the getters then go by the new kind.
            p.kind = kind;
            return p;
        }
    properties_.push_back(MaterialProperty{name, kind, 0.0f, 0, {}, nullptr});
    return properties_.back();
}

void Material::SetFloat(const std::string& name, float v) { Slot(name, Kind::Float).f = v; }
void Material::SetInt(const std::string& name, int v) { Slot(name, Kind::Int).i = v; }
void Material::SetColor(const std::string& name, Color c) { Slot(name, Kind::Color).v = {c.r, c.g, c.b, c.a}; }
void Material::SetVector(const std::string& name, Vector4 v) { Slot(name, Kind::Vector).v = v; }
void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
    Slot(name, Kind::Texture).texture = std::move(t);
}

float Material::GetFloat(const std::string& name, float fallback) const {
    const MaterialProperty* p = Find(name);
    if (!p) return fallback;
    if (p->kind == Kind::Float) return p->f;
    if (p->kind == Kind::Int) return static_cast<float>(p->i);
    return fallback;
}

int Material::GetInt(const std::string& name, int fallback) const {
    const MaterialProperty* p = Find(name);
    if (!p) return fallback;
    if (p->kind == Kind::Int) return p->i;
    // Truncates towards zero: 2.7 reads as 2 and -2.7 as -2.
    if (p->kind == Kind::Float) return static_cast<int>(p->f);
    return fallback;
}

Color Material::GetColor(const std::string& name, Color fallback) const {
    const MaterialProperty* p = Find(name);
    // Colours and vectors share the same four floats, so either kind can be read as the other.
    if (!p || (p->kind != Kind::Color && p->kind != Kind::Vector)) return fallback;
    return {p->v.x, p->v.y, p->v.z, p->v.w};
}

Vector4 Material::GetVector(const std::string& name, Vector4 fallback) const {
    const MaterialProperty* p = Find(name);
    if (!p || (p->kind != Kind::Color && p->kind != Kind::Vector)) return fallback;
    return p->v;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    const MaterialProperty* p = Find(name);
    return p && p->kind == Kind::Texture ? p->texture : nullptr;
}

} // namespace engine
