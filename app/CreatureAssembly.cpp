#include "CreatureAssembly.h"

#include <cmath>

#include "decoration/CreatureAnimation.h"
#include "decoration/CreatureTemplates.h"
#include "engine/input/InputState.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlatformLog.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "simulation/TreeType.h"
#include "simulation/TreeTypeManager.h"

namespace VerdaneApp {

using namespace engine;

namespace {

// Developer keys: F7 sets the species' creature on the soil beside the tree (Shift+F7 the next
// creature of all), F8 asks it for its next motion: walk (round the tree), its one-shot, idle.
class CreatureDebugKeys : public Component {
protected:
    void Update() override {
        InputState& in = scene()->input();
        const bool shift = in.GetKey(KeyCode::LeftShift) || in.GetKey(KeyCode::RightShift);
        if (in.GetKeyDown(KeyCode::F7)) Show(shift ? NextName() : SpeciesName());
        if (in.GetKeyDown(KeyCode::F8)) NextMotion();
        Wander();
    }

private:
    std::string SpeciesName() const {
        const Verdane::TreeTypeManager* types = Verdane::TreeTypeManager::Instance();
        auto type = types ? types->Current() : nullptr;
        return type && !type->sAnimalName.empty() ? type->sAnimalName : NextName();
    }
    std::string NextName() const {
        const auto& names = Verdane::CreatureTemplates::ModelNames();
        if (names.empty()) return {};
        auto it = std::find(names.begin(), names.end(), shown_);
        return it == names.end() || it + 1 == names.end() ? names.front() : *(it + 1);
    }
    void Show(const std::string& name) {
        if (SceneObject* old = creature_.Get()) scene()->Destroy(old);
        creature_ = scene()->Instantiate(std::string(Verdane::CreatureTemplates::kFolder) + name);
        shown_ = name;
        angle_ = -28.0f;
        motion_ = 0;
        PlatformLog::Get().Info(creature_ ? "Creature: " + name : "No creature named " + name);
        if (SceneObject* c = creature_.Get()) c->transform()->SetRotation(Quaternion::Euler(0, 205, 0));
        Place(0.0f);
    }
    void NextMotion() {
        auto* anim = creature_ ? creature_->GetComponent<Verdane::CreatureAnimation>() : nullptr;
        if (!anim) return;
        motion_ = (motion_ + 1) % 3;
        if (motion_ == 1) anim->Walk();
        if (motion_ == 2) anim->PlayOneShot();
        if (motion_ == 0) anim->Idle();
    }
    // On the soil at a point of a circle round the trunk; while walking it goes on round.
    void Place(float step) {
        SceneObject* c = creature_.Get();
        if (!c) return;
        angle_ += step;
        const float a = angle_ * Mathf::Deg2Rad;
        const Vector3 at{kRadius * std::cos(a), 60.0f, kRadius * std::sin(a)};
        for (const RaycastHit& hit : Physics::RaycastAll(*scene(), Ray(at, Vector3::down()), 120.0f))
            if (hit.gameObject() && hit.gameObject()->CompareTag("Dirt")) {
                c->transform()->SetPosition(hit.point);
                break;
            }
        if (step != 0.0f) c->transform()->SetRotation(Quaternion::Euler(0, 180.0f - angle_, 0)); // along the circle
    }
    void Wander() {
        auto* anim = creature_ ? creature_->GetComponent<Verdane::CreatureAnimation>() : nullptr;
        if (anim && anim->Wanted() == Verdane::CreatureAnimation::Motion::Walk)
            Place(-kDegreesPerSecond * scene()->time().deltaTime); // round in front of the tree
    }

    static constexpr float kRadius = 36.0f;
    static constexpr float kDegreesPerSecond = 14.0f;
    Weak<SceneObject> creature_;
    std::string shown_;
    float angle_ = 0.0f;
    int motion_ = 0;
};

} // namespace

void AssembleCreatures(Scene& scene, const std::string& contentDir) {
    std::vector<Verdane::CreatureStyle> styles = Verdane::CreatureTemplates::ReadFolder(contentDir + "/creatures");
    Verdane::CreatureTemplates::Register(scene.resources(), styles);
    scene.CreateObject("CreatureDebugKeys")->AddComponent<CreatureDebugKeys>();
}

} // namespace VerdaneApp
