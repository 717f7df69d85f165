// The decoration art in the assembled garden: registered with the scene's resources, and a
// decoration on the soil is what a ray from above meets first, as the free-spot search and the
// player's press expect.
#include <gtest/gtest.h>

#include <memory>

#include "GardenTestScene.h"
#include "engine/input/InputState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

TEST(DecorationArtAssembly, TemplatesAndMarkerAreRegisteredAndAPlacedDecorationShieldsTheSoil) {
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    VerdaneApp::GardenScene garden = garden_test::OpenGarden(scene, resources, input, {});
    garden_test::StepFrames(*scene, input, 2);
    EXPECT_GE(resources.LoadAllTemplates(Verdane::DecorationTemplates::kDecorationFolder).size(), 12u);
    EXPECT_GE(resources.LoadAllTemplates(Verdane::DecorationTemplates::kTimedUnlockFolder).size(), 4u);
    ASSERT_NE(resources.LoadTemplate(garden.decorationArt.sLockTemplate), nullptr);

    engine::SceneObject* lantern = scene->Instantiate("Prefabs/Decorations/StoneLantern");
    ASSERT_NE(lantern, nullptr);
    lantern->transform()->SetPosition({40, 0, -30});
    garden_test::StepFrames(*scene, input, 1);
    auto hits =
        engine::Physics::RaycastAll(*scene, engine::Ray({40, 50, -30}, engine::Vector3::down()), 100.0f);
    std::vector<std::string> tags;
    for (const engine::RaycastHit& h : hits)
        tags.push_back(h.collider->gameObject()->tag());
    auto deco = std::find(tags.begin(), tags.end(), "DecorativeObject");
    auto dirt = std::find(tags.begin(), tags.end(), "Dirt");
    ASSERT_NE(deco, tags.end());
    ASSERT_NE(dirt, tags.end());
    EXPECT_LT(deco - tags.begin(), dirt - tags.begin());
}
