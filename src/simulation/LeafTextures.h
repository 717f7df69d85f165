// Procedural leaf pictures for the outline-leaf cards: light grey leaves on a transparent ground,
// tinted by the species' colours in the material. Patterns: "round", "oak" (lobed), "palmate"
// (a hand of leaflets), "pinnate" (rows of small leaflets), "needle", "strand" (a hanging twig of
// narrow leaves), "blossom" (five-petalled flowers), "birch" (small toothed leaves).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace Verdane {

struct LeafTextureSpec {
    std::string pattern = "round";
    uint32_t seed = 3;
    int size = 128;
    int leaves = 5; // leaves (or flowers, sprays) on one card
};

namespace LeafTextures {

std::shared_ptr<engine::Texture> Make(const LeafTextureSpec& a_oSpec);

} // namespace LeafTextures

} // namespace Verdane
