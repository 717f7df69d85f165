#include "ui/DecorationPlacer.h"

#include "engine/scene/Scene.h"
#include "persistence/PersistenceSeams.h"

namespace Verdane {

// Seam: the decoration manager's placement on a free spot. Until it is in the scene the catalogue
// offers no place control on its decoration cards.
bool CanPlaceDecorations(engine::Scene&) { return false; }

bool PlaceDecoration(engine::Scene&, const engine::Template&) { return false; }

} // namespace Verdane
