// What the scene adds to the pot it shows: the species' colour in a glaze that takes it, and the
// stand that sits right under the pot and reaches past it.
#include <gtest/gtest.h>

#include "decoration/PotStand.h"
#include "decoration/PotTint.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "simulation/TreeColour.h"
#include "simulation/TreeType.h"
#include "simulation/TreeTypeManager.h"

using engine::Color;
using engine::Vector3;

namespace {

// Registers a species under the folder the manager uses, so that it can be found by id. The tests
// add the species before they create the manager; the one named Default applies until SetType is
// called.
void AddSpecies(engine::Scene& scene, const std::string& id, Color pot) {
    auto type = std::make_shared<Verdane::TreeType>();
    type->SetName(id);
    type->oTreeColour = std::make_shared<Verdane::TreeColour>();
    type->oTreeColour->cPot = pot;
    scene.resources().AddAsset(std::string(Verdane::TreeTypeManager::sTreeTypeFolder) + id, type);
}

// The _SpeciesTint value is the share of the species' colour in the mix: 0 leaves the glaze's own
// colour, 0.5 goes half way.
std::shared_ptr<engine::Material> Glaze(Color colour, float tint) {
    auto m = std::make_shared<engine::Material>(engine::Shaders::Lit);
    m->SetColor("_Color", colour);
    m->SetFloat("_SpeciesTint", tint);
    return m;
}

TEST(PotLookTest, AGlazeThatTakesTheSpeciesColourFollowsTheSpeciesAndOthersKeepTheirs) {
    engine::Scene scene;
    const Color oak{0.5f, 0.3f, 0.2f, 1.0f}, spruce{0.2f, 0.25f, 0.35f, 1.0f};
    AddSpecies(scene, "Default", oak);
    AddSpecies(scene, "BlueSpruce", spruce);
    auto* types = scene.CreateObject("TreeTypes")->AddComponent<Verdane::TreeTypeManager>();
    engine::SceneObject* pot = scene.CreateObject("Pot");
    auto* renderer = pot->AddComponent<engine::MeshRenderer>();
    pot->AddComponent<Verdane::PotTint>();
    const Color own{0.9f, 0.9f, 0.8f, 1.0f};
    auto half = Glaze(own, 0.5f);
    renderer->SetMaterial(half);
    scene.Step(0.1f);
    ASSERT_NE(renderer->material(), half); // the template's material stays as authored
    EXPECT_EQ(half->color(), own);
    // Half way from 0.9 to 0.5 gives a red of 0.7.
    EXPECT_EQ(renderer->material()->color(), Color::Lerp(own, oak, 0.5f));
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_SpeciesTint"), 0.5f);
    types->SetType("BlueSpruce");
    scene.Step(0.1f);
    // The mix starts again from the glaze's own colour, not from the tinted one: red is (0.9 +
    // 0.2) / 2 = 0.55, where tinting on top of the oak would give 0.45.
    EXPECT_EQ(renderer->material()->color(), Color::Lerp(own, spruce, 0.5f));
    auto clay = Glaze(own, 0.0f);
    renderer->SetMaterial(clay); // another pot, unglazed
    scene.Step(0.1f);
    // With a tint of zero the renderer keeps the very material it was given, not a copy.
    EXPECT_EQ(renderer->material(), clay);
}

TEST(PotLookTest, TheStandSitsUnderThePotsLowestPointAndReachesPastItsWidestAfterEveryChange) {
    engine::Scene scene;
    engine::SceneObject* pot = scene.CreateObject("Pot");
    pot->transform()->SetPosition({0, 3, 0});
    auto* mesh = pot->AddComponent<engine::MeshFilter>();
    auto* stand = scene.CreateObject("PotStand")->AddComponent<Verdane::PotStand>();
    stand->oPot = mesh;
    stand->fMargin = 1.2f;
    stand->fExtra = 10.0f;
    struct Case {
        std::shared_ptr<engine::Mesh> body;
        float lowest, reach;
    };
    // The pot stands at y = 3, so a sphere of radius 50 reaches down to 3 - 50 = -47, and one of
    // radius 80 to -77.
    const Case cases[] = {{engine::MeshBuilder::Sphere(50.0f, 8, 16), -47.0f, 50.0f},
                          {engine::MeshBuilder::Sphere(80.0f, 8, 16), -77.0f, 80.0f}};
    // Both cases use the same pot and stand, and nothing tells the stand about the new mesh, so it
    // has to notice the change within one step.
    for (const Case& c : cases) {
        mesh->mesh = c.body;
        scene.Step(0.1f);
        EXPECT_FLOAT_EQ(stand->transform()->position().y, c.lowest);
        // The margin multiplies the reach and the extra is added afterwards: 50 × 1.2 + 10 = 70,
        // then 80 × 1.2 + 10 = 106. Because the slab has unit radius, this scale is also the
        // stand's radius.
        EXPECT_NEAR(stand->transform()->localScale().x, c.reach * 1.2f + 10.0f, 1e-3f);
        // The height is not scaled, so a wider pot does not get a thicker stand.
        EXPECT_FLOAT_EQ(stand->transform()->localScale().y, 1.0f);
    }
    // The slab's top is at its origin, so the pot stands on it, and its edge has unit radius.
    auto slab = Verdane::PotStand::BuildMesh(Verdane::StandStyle{});
    EXPECT_NEAR(slab->bounds().max().y, 0.0f, 1e-4f);
    EXPECT_NEAR(slab->bounds().max().x, 1.0f, 0.1f); // a natural edge wanders a little
}

} // namespace
