// The shipped decoration content as the game registers it: what every template must carry for
// placement, holding, locking and the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "../core/LogCapture.h"
#include "decoration/PreviewSettings.h"
#include "decoration/models/DecorationTemplates.h"
#include "decoration/models/LockMarker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

using namespace Verdane;
using nlohmann::json;

namespace {

// Registers the shipped decoration file as the game does and checks what comes out: the templates,
// their icons, the lock effect and the lock marker. Most tests begin with a Registered, which
// loads the content into resources of its own while capturing the log, then place templates from
// it in a scene or load their icons by path. Nothing is shared between tests, so each registers
// anew. The last test feeds in a small faulty document of its own instead, to see how bad entries
// are dropped.
json ShippedContent() {
    return DecorationTemplates::ReadFile(VERDANE_SOURCE_DIR "/content/decorations/decorations.json");
}

// Keeps resources, results and log of one registration together. Register is called in the
// constructor's body and not as an initialiser of art, because log is declared after art and would
// not yet be capturing.
struct Registered {
    engine::Resources resources;
    DecorationArt art;
    LogCapture log;
    Registered() { art = DecorationTemplates::Register(resources, ShippedContent()); }
    // Looks for a part of a line, so a test need not repeat the whole message.
    bool Logged(const std::string& part) const {
        return std::any_of(log.lines.begin(), log.lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

// Lists the placeable decorations first, then the timed unlocks, as full paths that Instantiate
// takes directly.
std::vector<std::string> TemplatePaths(const engine::Resources& res) {
    std::vector<std::string> out;
    for (const char* folder :
         {DecorationTemplates::kDecorationFolder, DecorationTemplates::kTimedUnlockFolder})
        for (const engine::Template* t : res.LoadAllTemplates(folder))
            out.push_back(t->path);
    return out;
}

} // namespace

// Tree documents store these names: renaming one loses that decoration from every saved tree.
TEST(DecorationContent, NamesAreTheStoredOnesAndUniqueAcrossBothFolders) {
    Registered r;
    // These are the names under which the templates must load. A new decoration has to be added
    // here too, because the counts below must match exactly.
    const std::vector<std::string> decorations = {
        "ArchedBridge", "BambooFence",  "BirdBath",   "FishermanBoat", "GardenBench",
        "MossMound",    "MossyBoulder", "Pagoda",     "RiverPebbles",  "SittingMonk",
        "StoneLantern", "StoneTrio",    "Toadstools", "ToriiGate",     "WaterBasin"};
    const std::vector<std::string> unlocks = {"BloomingAzalea", "GlowingLantern", "GoldenKoi", "MoonPlatform",
                                              "WaysideShrine"};
    for (const std::string& n : decorations)
        EXPECT_NE(r.resources.LoadTemplate(std::string(DecorationTemplates::kDecorationFolder) + "/" + n),
                  nullptr)
            << n;
    for (const std::string& n : unlocks)
        EXPECT_NE(r.resources.LoadTemplate(std::string(DecorationTemplates::kTimedUnlockFolder) + "/" + n),
                  nullptr)
            << n;
    EXPECT_EQ(r.art.decorations.size(), decorations.size());
    EXPECT_EQ(r.art.timedUnlocks.size(), unlocks.size());
    // A set drops repeats, so 15 decorations and 5 unlocks must leave 20 names. One name used in
    // both folders would leave 19.
    std::set<std::string> all(r.art.decorations.begin(), r.art.decorations.end());
    all.insert(r.art.timedUnlocks.begin(), r.art.timedUnlocks.end());
    EXPECT_EQ(all.size(), decorations.size() + unlocks.size());
    EXPECT_FALSE(r.Logged("no colour")) << "a model asks for a colour its palette lacks";
}

// Every template, placed: tagged for the input's ray casts, a collider of its own size on the root
// (so the manager adds no stand-in box), and every material answering the hold and lock effects,
// each instance with materials of its own.
TEST(DecorationContent, EveryTemplateHasAFittedColliderAndMaterialsThatAnswerHoldAndLock) {
    Registered r;
    engine::Scene scene(&r.resources);
    for (const std::string& path : TemplatePaths(r.resources)) {
        SCOPED_TRACE(path);
        engine::SceneObject* a = scene.Instantiate(path);
        // A second copy of the same template, needed only for the comparison of materials at the
        // end.
        engine::SceneObject* b = scene.Instantiate(path);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->tag(), DecorationTemplates::kTag);
        auto* box = a->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // Only a starting value: the first mesh replaces it instead of being added, so the
        // collider's centre cannot widen the bounds it is later compared with.
        engine::Bounds meshes(box->center, engine::Vector3::zero());
        bool first = true;
        auto renderers = a->GetComponentsInChildren<engine::MeshRenderer>();
        ASSERT_FALSE(renderers.empty());
        for (engine::MeshRenderer* mr : renderers) {
            auto* filter = mr->GetComponent<engine::MeshFilter>();
            ASSERT_TRUE(filter && filter->mesh && filter->mesh->vertexCount() > 0);
            if (first)
                meshes = filter->mesh->bounds();
            else
                meshes.Encapsulate(filter->mesh->bounds());
            first = false;
            ASSERT_NE(mr->material(), nullptr);
            EXPECT_TRUE(mr->material()->HasProperty("_Selected"));
            EXPECT_TRUE(mr->material()->HasProperty("_Locked"));
            EXPECT_EQ(mr->material()->shader(), engine::Shaders::Lit);
        }
        // The box must reach at least as far as the meshes on each axis, with a thousandth of a
        // unit for rounding.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(box->bounds().min()[axis], meshes.min()[axis] + 1e-3f);
            EXPECT_GE(box->bounds().max()[axis], meshes.max()[axis] - 1e-3f);
        }
        // The soil is at height 0, and the lowest point may lie up to 0.6 above or below it.
        EXPECT_NEAR(meshes.min().y, 0.0f, 0.6f) << "stands on the soil, neither sunk nor floating";
        EXPECT_GT(meshes.size().y, 1.5f);
        EXPECT_LT(std::max(meshes.size().x, meshes.size().z), 60.0f) << "fits the pot";
        auto* preview = a->GetComponent<PreviewSettings>(); // the catalogue shows every model at one size
        ASSERT_NE(preview, nullptr);
        // The longest side times the multiplier must come to about 90, so a model 30 units long
        // needs a multiplier of 3. Changing a model's size therefore means changing its
        // multiplier.
        const float side = std::max({meshes.size().x, meshes.size().y, meshes.size().z});
        EXPECT_NEAR(side * preview->fPreviewScaleMultiplier, 90.0f, 1.0f);
        // Were the material shared between copies, selecting or locking one decoration would show
        // on every other of its kind.
        auto* other = b->GetComponentInChildren<engine::MeshRenderer>();
        EXPECT_NE(other->material(), renderers.front()->material());
    }
}

// The catalogue's card pictures: one per template, made on first request, the model filling a
// good part of the square around its middle, with clear corners.
TEST(DecorationContent, EveryIconIsPaintedOnceAndShowsTheModelCentred) {
    Registered r;
    for (const std::string& path : TemplatePaths(r.resources)) {
        const std::string name = engine::Resources::LastPart(path);
        SCOPED_TRACE(name);
        auto icon =
            r.resources.Load<engine::Texture>(std::string(DecorationTemplates::kIconFolder) + "/" + name);
        ASSERT_NE(icon, nullptr);
        // The second request must return the same texture, which shows that the picture was kept
        // and not painted again.
        EXPECT_EQ(
            r.resources.Load<engine::Texture>(std::string(DecorationTemplates::kIconFolder) + "/" + name),
            icon);
        const int w = icon->width(), h = icon->height();
        ASSERT_GE(w, 64);
        double solid = 0, sx = 0, sy = 0;
        // The limits start the wrong way round, so the first solid pixel sets all of them.
        int minX = w, maxX = -1, minY = h, maxY = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Partly clear pixels are skipped, so soft edges do not shift the measured middle.
                if (icon->GetPixel(x, y).a < 250)
                    continue;
                solid += 1, sx += x, sy += y;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
                maxY = std::max(maxY, y);
            }
        // At 64 by 64 pixels this asks for more than 163 solid ones. It also stops the test before
        // the divisions below when the picture is empty.
        ASSERT_GT(solid, 0.04 * w * h);
        // The average position of the solid pixels, which may lie off the middle by 15 percent: at
        // a width of 64, by 9.6 pixels around 32.
        EXPECT_NEAR(sx / solid, w / 2.0, w * 0.15);
        EXPECT_NEAR(sy / solid, h / 2.0, h * 0.15);
        EXPECT_GT(std::max(maxX - minX, maxY - minY), w / 2) << "the model fills the picture";
        // The middle between the outermost columns is held tighter than the average above, because
        // a model heavier on one side shifts the average but not its outline.
        EXPECT_NEAR((minX + maxX) / 2.0, w / 2.0, w * 0.1);
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_EQ(icon->GetPixel(x, y).a, 0);
    }
}

// The manager drives "_Locked" along the curve from progress 0 to 1: it must leave a decoration as
// it found it, after a visible pulse.
TEST(DecorationContent, LockEffectPulsesAndEndsAtRest) {
    Registered r;
    EXPECT_GT(r.art.fLockAnimationTime, 0.0f);
    EXPECT_FLOAT_EQ(r.art.oLockVisualEffect.Evaluate(0.0f), 0.0f);
    EXPECT_NEAR(r.art.oLockVisualEffect.Evaluate(1.0f), 0.0f, 1e-4f);
    float peak = 0.0f;
    // Samples the curve in hundredths, both ends included, to find its highest point wherever it
    // lies.
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, r.art.oLockVisualEffect.Evaluate(i / 100.0f));
    EXPECT_GT(peak, 0.6f);
    // A slight overshoot above 1 is allowed, but no more than 0.05.
    EXPECT_LE(peak, 1.05f);
}

// "Locked" ends shut, "Unlocked" ends open; the marker at rest (shown without an animation) is shut.
// Made under the garden's camera, whose rig is scaled to tree units, it keeps its own size.
TEST(DecorationContent, LockMarkerSnapsShutAndSpringsOpenAtItsOwnSizeUnderTheCamera) {
    Registered r;
    engine::Scene scene(&r.resources);
    engine::SceneObject* rig = scene.CreateObject("Rig");
    // With parents scaled by 34, a world scale of 1 means the marker's own local scale must come
    // out near 1/34, about 0.029.
    rig->transform()->SetLocalScale({34, 34, 34});
    engine::SceneObject* camera = scene.CreateObject("Camera", rig->transform());
    engine::SceneObject* marker = scene.Instantiate(r.art.sLockTemplate, camera->transform(), false);
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(marker->transform()->lossyScale().x, 1.0f, 1e-4f);
    auto* animator = marker->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    engine::Transform* shackle = marker->transform()->Find(Models::LockMarker::kShackle);
    ASSERT_NE(shackle, nullptr);
    // No animation has been asked for yet, so this gives the pose at rest. Its height is the
    // measure for shut in the checks below.
    animator->Advance(0.1f);
    const float shut = shackle->localPosition().y;
    EXPECT_NEAR(shackle->localEulerAngles().y, 0.0f, 0.5f);
    ASSERT_TRUE(animator->Play("Unlocked"));
    // Two seconds are meant to outlast the motion, so the checks see its final pose; a longer
    // animation would need a longer advance.
    animator->Advance(2.0f);
    EXPECT_GT(shackle->localPosition().y, shut + 0.1f);
    // Folds the angle into -180 to 180, so 350 degrees counts as a turn of 10 and a swing to
    // either side is judged alike.
    EXPECT_GT(std::fabs(std::remainder(shackle->localEulerAngles().y, 360.0f)), 90.0f)
        << "swung clear of the body";
    ASSERT_TRUE(animator->Play("Locked"));
    animator->Advance(2.0f);
    EXPECT_NEAR(shackle->localPosition().y, shut, 1e-3f);
    // Folded as well, because a shackle back at rest may read 359.8 degrees, which becomes -0.2
    // and passes.
    EXPECT_NEAR(std::remainder(shackle->localEulerAngles().y, 360.0f), 0.0f, 0.5f);
}

TEST(DecorationContent, BadEntriesAreLoggedAndLeftOut) {
    engine::Resources res;
    LogCapture log;
    // Only the first entry is sound. The second repeats its name, the third asks for a model that
    // does not exist, the fourth has no name, and the lock time is zero.
    json content = json::parse(R"({
        "decorations": [
            {"name": "Rock", "model": "Boulder", "palette": {"stone": "#808080", "stoneDark": "#606060", "moss": "#40A040"}},
            {"name": "Rock", "model": "Pebbles"},
            {"name": "Wyvern", "model": "Dragon"},
            {"model": "Boulder"}
        ],
        "lock": {"fLockAnimationTime": 0}
    })");
    DecorationArt art = DecorationTemplates::Register(res, content);
    // The first holder of a name keeps it, and a bad entry does not stop the others from being
    // registered.
    EXPECT_EQ(art.decorations, std::vector<std::string>{"Rock"});
    EXPECT_EQ(res.LoadTemplate("Prefabs/Decorations/Wyvern"), nullptr);
    EXPECT_FLOAT_EQ(art.fLockAnimationTime, 1.0f) << "a zero length would never end the lock animation";
    // One fragment for each of the faults above, so that none is dropped silently.
    for (const char* part :
         {"the name is taken", "no model \"Dragon\"", "without a name", "fLockAnimationTime"})
        EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        })) << part;
}
