#include "simulation/GiveShaderRandom.h"

#include <memory>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Verdane {

void GiveShaderRandom::Start() {
    engine::Renderer* r = oRenderer();
    if (!r || !r->material()) return;
    const int value = engine::Mathf::RoundToInt(random().Range(-100.0f, 100.0f));
    // The material may be shared with other copies; this copy's variation must stay its own.
    std::shared_ptr<engine::Material> own = r->material()->Clone();
    own->SetFloat("_Random", static_cast<float>(value) / 1000.0f);
    r->SetMaterial(std::move(own));
}

} // namespace Verdane
