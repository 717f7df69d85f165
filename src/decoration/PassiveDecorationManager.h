// The pot's passive decorations: creatures and other small objects the player neither places nor
// moves, which live in memory only. Setting a tree's species clears them and brings its creature.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
}

namespace Verdane {

class PassiveDecorationManager : public engine::Component {
public:
    static constexpr const char* kFolder = "Prefabs/Animals/";

    static PassiveDecorationManager* Instance() { return instance_.Get(); }

    /// Copies the template "Prefabs/Animals/<name>" under this object, keeping its world
    /// placement, and names it a_sName; none (and a log line) when there is no such template.
    engine::SceneObject* SpawnPassiveDecoration(const std::string& a_sName);
    void DestroyExistingDecorations();

    std::vector<engine::Weak<engine::SceneObject>> PassiveDecorations;

protected:
    void Awake() override;
    void Start() override;

private:
    static inline engine::Weak<PassiveDecorationManager> instance_;
};

} // namespace Verdane
