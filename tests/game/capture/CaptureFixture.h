// A scene for capture tests: a real data folder in /tmp (captures are linked into place there), a
// clock the test sets, a main camera, the headless render device behind the capture service and a
// desktop shell that records what it is asked.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../core/LogCapture.h"
#include "engine/backend/headless/HeadlessRenderDevice.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/DesktopFileSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/RenderCapture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace capture_test {

class RecordingShell : public engine::IDesktopShell {
public:
    bool SetClipboardText(const std::string& text) override {
        clipboard = text;
        return true;
    }
    bool OpenWithSystem(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
    std::string PicturesFolder() override { return pictures; }

    std::string clipboard, pictures;
    std::vector<std::string> opened;
};

class CaptureFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/verdane-capture-XXXXXX";
        root = ::mkdtemp(name);
        files = std::make_unique<engine::DesktopFileSystem>(root);
        engine::PlatformServices& platform = scene->Service<engine::PlatformServices>();
        platform.SetFiles(files.get());
        platform.SetClock(&clock);
        platform.SetShell(&shell);
        shell.pictures = root + "/Pictures";
        scene->Service<engine::RenderCapture>().SetDevice(&device);
        engine::SceneObject* cam = scene->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        mainCamera = cam->AddComponent<engine::Camera>();
        mainCamera->backgroundColor = {0.2f, 0.6f, 0.3f, 1};
    }
    void TearDown() override {
        scene.reset();
        std::filesystem::remove_all(root);
    }

    /// One frame as the game runs it: steps, drawing between the halves.
    void Frame(float dt) {
        scene->BeginFrame(dt);
        renderer.Render(*scene, device);
        scene->EndFrame();
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    /// Every file the background worker still writes is on disk and reported.
    void DrainJobs() { scene->Service<engine::BackgroundJobs>().Drain(); }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(root + "/" + relative); }
    std::vector<std::string> FilesIn(const std::string& relative) const {
        std::vector<std::string> out;
        if (!std::filesystem::exists(root + "/" + relative)) return out;
        for (const auto& e : std::filesystem::directory_iterator(root + "/" + relative)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    LogCapture log;
    std::string root;
    std::unique_ptr<engine::DesktopFileSystem> files;
    engine::ManualClock clock{{2026, 1, 1, 12, 0, 0}};
    RecordingShell shell;
    engine::HeadlessRenderDevice device;
    engine::SceneRenderer renderer;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    engine::Camera* mainCamera = nullptr;
};

} // namespace capture_test
