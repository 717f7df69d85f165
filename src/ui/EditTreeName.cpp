/*
 * Keeps the name field and the tree's name in step. LateUpdate copies the tree's name into the
 * field while it is not focused, and the end of editing, once BindField has connected it, gives
 * the text to the tree and requests a save.
 */
#include "ui/EditTreeName.h"

#include "engine/ui/InputField.h"
#include "persistence/SaveLoadTree.h"
#include "simulation/TreeManager.h"

namespace Verdane {

void EditTreeName::BindField() {
    engine::InputField* f = oTreeNameField.Get();
    if (!f) return;
    f->characterLimit = iMaxLength;
    f->onEndEdit.AddListener([this](const std::string&) { TreeNameEndEdit(); });
}

void EditTreeName::LateUpdate() {
    engine::InputField* f = oTreeNameField.Get();
    const TreeManager* tree = TreeManager::Instance();
    if (f && tree && !f->isFocused() && f->text() != tree->GetTreeName()) f->SetText(tree->GetTreeName());
}

void EditTreeName::TreeNameEndEdit() {
    const engine::InputField* f = oTreeNameField.Get();
    TreeManager* tree = TreeManager::Instance();
    if (!f || !tree) return;
    // A name cleared to nothing would leave the tree unnamed everywhere: it keeps the one it had.
    if (f->text().find_first_not_of(' ') == std::string::npos) {
        // Text of spaces alone also ends here, and no save is requested. LateUpdate puts the old
        // name back once the field loses focus.
        tree->SetTreeName(tree->GetTreeName());
        return;
    }
    tree->SetTreeName(f->text());
    SaveLoadTree::RequestSaveOfLastSlot();
}

} // namespace Verdane
