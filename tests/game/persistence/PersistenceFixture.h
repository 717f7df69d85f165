// A scene with an in-memory data folder and a clock the test sets, plus the log lines written meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"

namespace persistence_test {

class Logged {
public:
    Logged() {
        engine::PlatformLog::Get().SetStderrEnabled(false);
        id_ = engine::PlatformLog::Get().Subscribe([this](const engine::LogMessage& m) { lines.push_back(m.text); });
    }
    ~Logged() {
        engine::PlatformLog::Get().Unsubscribe(id_);
        engine::PlatformLog::Get().SetStderrEnabled(true);
    }
    Logged(const Logged&) = delete;
    Logged& operator=(const Logged&) = delete;

    bool Contains(const std::string& a_sPart) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(a_sPart) != std::string::npos; });
    }

    std::vector<std::string> lines;

private:
    engine::PlatformLog::SubscriptionId id_ = 0;
};

/// The services outlive the scene that borrows them, so they are declared first.
struct World {
    World() {
        auto& services = scene.Service<engine::PlatformServices>();
        services.SetFiles(&files);
        services.SetClock(&clock);
    }
    engine::MemoryFileSystem files;
    engine::ManualClock clock{engine::DateTime{2019, 7, 4, 18, 5, 9}};
    Logged log;
    engine::Scene scene;
};

inline std::vector<std::string> Lines(const engine::IFileSystem& a_files, const std::string& a_sPath) {
    return a_files.ReadLines(a_sPath).value_or(std::vector<std::string>{"<missing>"});
}

} // namespace persistence_test
