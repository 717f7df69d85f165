// The view's framing of pot and tree: both fit the usable part of a wide or a tall window, the
// zoom's outer limit grows with a big tree, and the player's zoom outlives a restart in view.bns.
// Also the mouse's orbit drags and the locks they respect.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/input/InputState.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "input/CameraController.h"
#include "input/CameraRig.h"
#include "input/CameraZoom.h"
#include "input/ViewFraming.h"

namespace Verdane {
namespace {

using engine::Vector3;

// Frame counts in this file turn into seconds through this step: 45 frames are 1.5 s.
constexpr float kFrame = 1.0f / 30.0f;

// The garden's rig (scaled to the world, looking down 16 degrees) over a pot bowl of radius 130.
struct FramedGarden {
    // Declared before the scene, which keeps a pointer to it. Members are destroyed in reverse
    // order, so the input outlives the scene; swapping the two would leave the scene with a
    // dangling pointer while it is torn down.
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    CameraRig rig;
    ViewFraming* framing = nullptr;
    engine::SceneObject* pot = nullptr;

    // The file system is borrowed and must outlive the garden. Two gardens built one after the
    // other on the same files stand for a restart.
    FramedGarden(engine::IFileSystem& a_files, int a_iWidth, int a_iHeight) {
        scene = std::make_unique<engine::Scene>(nullptr, &input);
        // Set before the framing component exists, because framing looks for the kept zoom in
        // these files when it starts.
        scene->Service<engine::PlatformServices>().SetFiles(&a_files);
        scene->screen().width = a_iWidth;
        scene->screen().height = a_iHeight;
        CameraRigLayout layout;
        layout.vPivotPosition = {0, 0.75f, 0};
        layout.vPivotEuler = {16, 0, 0};
        layout.fStartZoom = -6.6f;
        layout.fFarClip = 8000.0f;
        rig = BuildCameraRig(*scene, layout, engine::PlatformKind::DesktopLinux);
        // The rig's scale turns zoom units into world units: the start zoom of -6.6 puts the
        // camera 6.6 * 34 = 224.4 from the pivot. Tests that compare zoom with a distance have to
        // divide by the same 34.
        rig.root->transform()->SetLocalScale({34, 34, 34});
        pot = scene->CreateObject("Pot");
        // The profile is given as radius and height: a floor at -58, a wall widening to the rim of
        // radius 131 at height 8, and a last point on the axis that closes the top as the soil.
        // The tests below repeat these numbers, so they must change together.
        pot->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Lathe({{0, -58}, {90, -58}, {125, 0}, {131, 8}, {0, 8}}));
        framing = rig.root->AddComponent<ViewFraming>();
        framing->oCameraController = rig.controller;
        framing->oCameraZoom = rig.zoom;
        framing->l_oFramedObjects.emplace_back(pot);
        // Gives the framing time to settle, so each test starts from a finished view.
        Frames(45);
    }
    // The input moves on to its next frame after the step, not before it, so whatever a test sets
    // before calling this is still fresh in the first step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene->Step(kFrame);
            input.NewFrame();
        }
    }
    // The pot's vertices in the view: the smallest room left to each edge, in viewport fractions.
    struct Room {
        float left = 1, right = 1, bottom = 1, top = 1;
    };
    // Mesh vertices are projected as if they were world positions, which holds only while the pot
    // stands unmoved and unscaled at the origin. A vertex at (0.2, 0.7) leaves 0.2 on the left,
    // 0.8 on the right, 0.7 below and 0.3 above. A negative room means the pot runs past that
    // edge.
    Room RoomAroundThePot() const {
        Room r;
        for (const Vector3& v : pot->GetComponent<engine::MeshFilter>()->mesh->vertices()) {
            const Vector3 p = rig.camera->WorldToViewportPoint(v);
            r.left = std::min(r.left, p.x);
            r.right = std::min(r.right, 1.0f - p.x);
            r.bottom = std::min(r.bottom, p.y);
            r.top = std::min(r.top, 1.0f - p.y);
        }
        return r;
    }
    float CameraDistance() const {
        return Vector3::Distance(rig.camera->transform()->position(), rig.pivot->transform()->position());
    }
};

TEST(ViewFramingTest, ThePotFitsAWideAndATallWindowInsideTheInterfacesBands) {
    engine::MemoryFileSystem files;
    FramedGarden wide(files, 1280, 720);
    FramedGarden tall(files, 720, 1280);
    for (FramedGarden* g : {&wide, &tall}) {
        const FramedGarden::Room room = g->RoomAroundThePot();
        const ViewFraming::ViewShape& shape = g->framing->oShape;
        // The hundredth taken off here and below allows for a fit that lands just inside its
        // reserve.
        EXPECT_GE(room.left, shape.sideMargin - 0.01f);
        EXPECT_GE(room.right, shape.sideMargin - 0.01f);
        EXPECT_GE(room.top, shape.topReserve - 0.01f) << "clear of the name and age";
        EXPECT_GE(room.bottom, shape.bottomReserve - 0.01f);
        // The tightest side decides: at least one edge must be less than a quarter of the window
        // away.
        EXPECT_LT(std::min({room.left, room.right, room.top, room.bottom}), 0.25f) << "and not lost in the distance";
    }
    EXPECT_GT(tall.CameraDistance(), wide.CameraDistance() * 1.5f) << "a tall window stands further back";
    EXPECT_FALSE(files.Exists(ViewFraming::kViewFileName)) << "nothing kept while the player chose no zoom";
}

// Before the seed is planted only the pot is there: framed tightly on its own, a wide window saw it
// from just above its rim, the soil hidden behind the rim and the bowl filling the screen.
TEST(ViewFramingTest, AnEmptyPotIsSeenFromAboveWithItsSoilOpenInAWideAndATallWindow) {
    engine::MemoryFileSystem files;
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        FramedGarden g(files, width, height);
        // The camera looks along +z from the negative side, so the rim point at z = -131 is the
        // near one and appears lower on the screen.
        const Vector3 nearRim = g.rig.camera->WorldToViewportPoint({0, 8, -131});
        const Vector3 farRim = g.rig.camera->WorldToViewportPoint({0, 8, 131});
        const Vector3 leftRim = g.rig.camera->WorldToViewportPoint({-131, 8, 0});
        const Vector3 rightRim = g.rig.camera->WorldToViewportPoint({131, 8, 0});
        // The rim's ellipse, in pixels: how open it is tells the angle the soil is seen at.
        const float across = (rightRim.x - leftRim.x) * static_cast<float>(width);
        // Viewport fractions differ in length across and up, so both are turned into pixels before
        // they are compared: in the wide window 0.1 is 128 pixels across but only 72 up.
        const float deep = (farRim.y - nearRim.y) * static_cast<float>(height);
        // A circle seen at an angle flattens by roughly the sine of that angle, so 0.2 asks for a
        // view from about 11.5 degrees above the rim or more.
        EXPECT_GT(deep / across, 0.2f) << "the soil is seen from well above the rim";
        if (width > height) {
            EXPECT_LT(rightRim.x - leftRim.x, 0.7f) << "the pot leaves the garden round it in view";
        }
        const FramedGarden::Room room = g.RoomAroundThePot();
        EXPECT_GE(std::min({room.left, room.right, room.bottom}), 0.02f) << "the whole pot";
        EXPECT_GE(room.top, g.framing->oShape.topReserve - 0.01f);
    }
}

TEST(ViewFramingTest, ABigTreeMovesTheOuterLimitOutAndThePivotUp) {
    engine::MemoryFileSystem files;
    FramedGarden g(files, 1280, 720);
    const float limit = g.rig.zoom->fMinZoom;
    const float pivot = g.framing->CurrentFit().pivotHeight;
    // Each column is a radius, a bottom and a top. The first repeats the pot, the second stands
    // for a tree reaching 420. The middle of the framed height moves from -25 to 181, which leaves
    // room for the rise of 100 asked for below.
    g.framing->framedColumns = [] {
        return std::vector<ViewFraming::Column>{{131.0f, -58.0f, 8.0f}, {90.0f, 0.0f, 420.0f}};
    };
    g.Frames(20);
    // Zoom is negative outwards, so a smaller limit lies further away.
    EXPECT_LT(g.rig.zoom->fMinZoom, limit) << "further out";
    EXPECT_GT(g.framing->CurrentFit().pivotHeight, pivot + 100.0f);
}

TEST(ViewFramingTest, ThePlayersZoomIsKeptInItsOwnFileAndOpensTheNextStart) {
    engine::MemoryFileSystem files;
    float chosen = 0.0f;
    {
        FramedGarden g(files, 1280, 720);
        g.input.AddWheel(2.0f);
        g.Frames(1);
        chosen = g.rig.zoom->GetCurrentZoom();
        // The file is looked for only after these 40 frames, about 1.3 s, and not straight after
        // the wheel has turned.
        g.Frames(40);
        EXPECT_TRUE(g.framing->PlayerChoseZoom());
        ASSERT_TRUE(files.Exists(ViewFraming::kViewFileName));
        const auto lines = files.ReadLines(ViewFraming::kViewFileName);
        ASSERT_TRUE(lines);
        EXPECT_EQ((*lines)[0], "1");
    }
    FramedGarden next(files, 1280, 720);
    EXPECT_FLOAT_EQ(next.rig.zoom->GetCurrentZoom(), chosen);
    EXPECT_TRUE(next.framing->PlayerChoseZoom());
    // Home goes back to the framed view and forgets the choice.
    next.input.SetKey(engine::KeyCode::Home, true);
    next.Frames(1);
    EXPECT_FALSE(next.framing->PlayerChoseZoom());
    EXPECT_FALSE(files.Exists(ViewFraming::kViewFileName));
}

TEST(ViewFramingTest, ABadViewFileIsLoggedAndTheFramedZoomUsed) {
    engine::MemoryFileSystem files;
    // Written before the garden is built, since the file is read at the start. The first line
    // matches that of a properly kept file, so it is the zoom on the second line that cannot be
    // read.
    files.WriteLines(ViewFraming::kViewFileName, {"1", "nonsense"});
    FramedGarden g(files, 1280, 720);
    EXPECT_FALSE(g.framing->PlayerChoseZoom());
    // The fit's distance is in world units and the zoom in rig units, negative outwards: a
    // distance of 340 would give a zoom of -10.
    EXPECT_FLOAT_EQ(g.rig.zoom->GetCurrentZoom(), -g.framing->CurrentFit().distance / 34.0f);
}

TEST(ViewFramingTest, MouseDragsOrbitThroughTheSameLocksAsSwipes) {
    engine::MemoryFileSystem files;
    FramedGarden g(files, 1280, 720);
    bool background = false;
    // Captured by reference, so changing the flag later in the test changes the answer without
    // linking the function again.
    g.rig.controller->oLinks.leftDragOrbits = [&background] { return background; };
    // Returns how far the pivot turned for one drag. The frames before the move let the press
    // register at its starting point. The plain difference works because the turns add up to 90
    // degrees from a start of 0 and never wrap at 360.
    auto drag = [&g](int button, float dx) {
        const float before = g.rig.pivot->transform()->localEulerAngles().y;
        g.input.SetMousePosition({600, 300});
        g.input.SetMouseButton(button, true);
        g.Frames(2);
        g.input.SetMousePosition({600 + dx, 300});
        g.Frames(2);
        g.input.SetMouseButton(button, false);
        g.Frames(1);
        return g.rig.pivot->transform()->localEulerAngles().y - before;
    };
    // A drag of 100 pixels turns the view 30 degrees, or 0.3 degrees a pixel.
    EXPECT_NEAR(drag(1, 100.0f), 30.0f, 0.5f) << "a right drag orbits";
    EXPECT_NEAR(drag(0, 100.0f), 0.0f, 1e-3f) << "a left drag that began on something does not";
    background = true;
    EXPECT_NEAR(drag(0, 100.0f), 30.0f, 0.5f) << "from the background it does";
    g.rig.controller->LockCamera("SelectedObject");
    EXPECT_NEAR(drag(1, 100.0f), 0.0f, 1e-3f) << "a held object holds the view";
    // The first lock is lifted before the next is set, so the last two drags show the effect of
    // the tool's lock alone. The background flag is still true, so only that lock can stop the
    // left drag.
    g.rig.controller->UnlockCamera("SelectedObject");
    g.rig.controller->LockCamera("InputMode");
    EXPECT_NEAR(drag(1, 100.0f), 30.0f, 0.5f) << "the prune tool keeps the left button, not the right";
    EXPECT_NEAR(drag(0, 100.0f), 0.0f, 1e-3f);
}

} // namespace
} // namespace Verdane
