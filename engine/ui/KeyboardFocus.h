// Whether the keyboard belongs to the interface: a text field being typed into, or a control
// waiting for a key (rebinding). Keys pressed then must not also steer the camera, switch tools or
// go back a screen. A claim holds for the frame it is made in and the next, so a reader that runs
// before the claiming control in a frame still sees it. Reached as scene.Service<KeyboardFocus>().
#pragma once

namespace engine {

class Scene;

class KeyboardFocus {
public:
    explicit KeyboardFocus(Scene& a_scene) : scene_(a_scene) {}

    void Claim();
    bool IsClaimed() const;
    static bool Claimed(Scene& a_scene);

private:
    Scene& scene_;
    int claimedFrame_ = -1000;
};

} // namespace engine
