// Deleting by sliding: the tree fades as the slider moves; let go at its end (95 % or more) and the
// slot's tree is replaced by a fresh one. In every case the slider springs back to its start.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Slider;
}

namespace Verdane {

class LoadScreen;

class DeleteSaveScreen : public engine::Component, public engine::IPointerUpHandler {
public:
    static constexpr float kDeleteFraction = 0.95f;

    engine::Weak<engine::Slider> o_DeleteSlider;
    engine::Weak<LoadScreen> oLoadScreen;

    void UpdateMaterials();
    void ValueChangeCheck() { UpdateMaterials(); }
    void OnPointerUp(engine::PointerEventData& e) override;
    /// Letting go of the slider, as the pointer does.
    void Release();

protected:
    void Start() override;
};

} // namespace Verdane
