// One tree species, registered as a data asset under "Prefabs/TreeTypes/" with its identifier as
// the asset's name: how its leaves and bark look, how the catalogue shows it and which creature
// comes with it.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"

namespace Verdane {

class LeafType;
class TreeColour;

class TreeType : public engine::Object {
public:
    /// The species identifier: the asset's name.
    const std::string& Identifier() const { return name(); }

    bool bShowInCatalogue = true;
    engine::Template oPreviewTemplate;
    /// Empty (no build) when the species brings no creature.
    engine::Template oAnimalTemplate;
    /// The creature's template name, "" when there is none.
    std::string sAnimalName;
    std::shared_ptr<LeafType> oLeafType;
    std::shared_ptr<TreeColour> oTreeColour;
};

} // namespace Verdane
