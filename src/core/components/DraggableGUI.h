// An interface element the pointer can drag around, keeping where it was grabbed.
#pragma once

#include "core/shared/QuillBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerEvents.h"

namespace TarnwickCore {

class DraggableGUI : public QuillBehaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    bool isDragging = false;
    engine::Vector3 offset;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void Update() override;
};

} // namespace TarnwickCore
