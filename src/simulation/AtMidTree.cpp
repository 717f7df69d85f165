/*
 * Each Update moves the object to the tree manager's MidTreePoint, if a manager exists.
 */
#include "simulation/AtMidTree.h"

#include "engine/scene/Transform.h"
#include "simulation/TreeManager.h"

namespace Verdane {

void AtMidTree::Update() {
    if (TreeManager* tree = TreeManager::Instance()) transform()->SetPosition(tree->MidTreePoint);
}

} // namespace Verdane
