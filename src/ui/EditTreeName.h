// The tree-name field: when the player finishes editing, the tree takes the name and the slot is saved.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class InputField;
}

namespace Verdane {

class EditTreeName : public engine::Component {
public:
    engine::Weak<engine::InputField> oTreeNameField;
    /// Longest name kept; the field stops taking characters there.
    int iMaxLength = 24;

    void TreeNameEndEdit();
    /// Binds the field's end of editing to TreeNameEndEdit.
    void BindField();

protected:
    /// While the field is not being edited it shows the tree's current name.
    void LateUpdate() override;
};

} // namespace Verdane
