// Event assets and their listener components.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/shared/GameEvent.h"
#include "core/shared/GameEventListener.h"
#include "engine/scene/Scene.h"

using namespace TarnwickCore;

namespace {
// One event shared by the listeners a test creates, with a log of their calls: a name with "+" for
// Raise and with "-" for Reverse.
struct Fixture {
    engine::Scene scene;
    std::shared_ptr<GameEvent> event = std::make_shared<GameEvent>();
    std::vector<std::string> calls;

    GameEventListener* Listen(const std::string& name) {
        auto* l = scene.CreateObject(name)->AddComponent<GameEventListener>(event);
        // The name is captured by value because the handlers run long after this call has
        // returned.
        l->response.AddListener([this, name] { calls.push_back(name + "+"); });
        l->reverse.AddListener([this, name] { calls.push_back(name + "-"); });
        return l;
    }
};
} // namespace

TEST(GameEvent, RaiseAndReverseReachEnabledListenersInRegistrationOrder) {
    Fixture f;
    auto* a = f.Listen("a");
    auto* b = f.Listen("b");
    auto* c = f.Listen("c");
    f.event->Register(a); // already registered: stays one entry
    b->SetEnabled(false);
    f.event->Raise();
    f.event->Reverse();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"a+", "c+", "a-", "c-"}));
    EXPECT_EQ(f.event->ListenerCount(), 2u);
    // Switching off the whole object unregisters a listener just as disabling the component does.
    c->gameObject()->SetActive(false);
    EXPECT_EQ(f.event->ListenerCount(), 1u);
}

TEST(GameEvent, ListenerUnregisteringItselfDuringRaiseSkipsTheNextOne) {
    Fixture f;
    auto* a = f.Listen("a");
    f.Listen("b");
    f.Listen("c");
    // Added after the logging handler, so "a+" is still recorded. Then a leaves position 0, b
    // slides from 1 to 0, and the pass goes on at position 1, which now holds c.
    a->response.AddListener([a] { a->SetEnabled(false); });
    f.event->Raise();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"a+", "c+"}));
}

TEST(GameEvent, FreedListenerIsNeverCalled) {
    Fixture f;
    {
        // This scene ends before the second Raise while the event lives on, so the listener has to
        // take itself off the event's list.
        engine::Scene other;
        auto* l = other.CreateObject("gone")->AddComponent<GameEventListener>(f.event);
        l->response.AddListener([&] { f.calls.push_back("gone"); });
        f.event->Raise();
    }
    f.event->Raise();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"gone"}));
    EXPECT_EQ(f.event->ListenerCount(), 0u); // tear-down disabled it, which unregistered it
}
