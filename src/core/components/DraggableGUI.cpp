/*
 * Moves an element with the pointer between press and release. The press stores the gap from
 * pointer to element, and each update adds it back, so the element doesn't jump to the pointer.
 */
#include "core/components/DraggableGUI.h"

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace TarnwickCore {
namespace {
engine::Vector3 Pointer(engine::Scene& a_scene) { return a_scene.input().mousePosition(); }
} // namespace

void DraggableGUI::OnPointerDown(engine::PointerEventData&) {
    isDragging = true;
    offset = TransformRef()->position() - Pointer(*scene());
}

void DraggableGUI::OnPointerUp(engine::PointerEventData&) { isDragging = false; }

void DraggableGUI::Update() {
    if (isDragging) TransformRef()->SetPosition(Pointer(*scene()) + offset);
}

} // namespace TarnwickCore
