// Builds the tree species from their authored files (content/species/*.json) and registers each
// under "Prefabs/TreeTypes/<identifier>". Values missing from a file keep the defaults; a file that
// cannot be read, or has no identifier, is logged and skipped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Resources;
}

namespace Verdane {

class TreeType;

namespace TreeTypeContent {

/// One species from its parsed file, or none (logged) when it has no identifier.
std::shared_ptr<TreeType> Build(const nlohmann::json& a_oJson, const std::string& a_sSource = "");
/// Every *.json in the folder, in file-name order. Returns the identifiers registered.
std::vector<std::string> RegisterFolder(engine::Resources& a_oResources, const std::string& a_sSpeciesFolder);

} // namespace TreeTypeContent

/// Registers every species of a_sContentDir + "/species"; the scene's resources must have them
/// before the tree-type manager is created. Returns the identifiers registered.
std::vector<std::string> RegisterTreeTypes(engine::Resources& a_oResources, const std::string& a_sContentDir);

} // namespace Verdane
