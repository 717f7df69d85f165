// Shared values and their listener components: notification rules, ranges, re-entrancy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/shared/FloatEventListener.h"
#include "core/shared/FloatVar.h"
#include "core/shared/IntEventListener.h"
#include "core/shared/IntVar.h"
#include "core/shared/StringEventListener.h"
#include "core/shared/StringVar.h"
#include "engine/scene/Scene.h"

using namespace TarnwickCore;

namespace {

// Calls as "name:value" or "name01:value" in the order they arrived.
using CallLog = std::vector<std::string>;

// std::to_string writes six decimals, so the zeros are trimmed: 2.500000 becomes "2.5". For
// 10.000000 the trimming stops at the point, leaving "10.", and the point is then dropped to give
// "10".
std::string Num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// Builds listeners in one scene and records what they hear, so a test can compare the order and
// content of all notifications in one go.
class SharedValues : public ::testing::Test {
protected:
    // A listener whose handlers are bound before it is enabled, as authored ones are.
    template <class TListener, class TVar>
    TListener* Listen(const std::shared_ptr<TVar>& var, const std::string& name, bool enable = true) {
        engine::SceneObject* o = scene.CreateObject(name);
        // A listener reports the current value when it is enabled. Adding it to an active object
        // would send that report before any handler is bound.
        o->SetActive(false);
        auto* l = o->template AddComponent<TListener>(var);
        // The generic parameter lets one handler serve float, int and string listeners; the Value
        // overloads below pick the formatting.
        l->onValueChanged.AddListener([this, name](auto v) { calls.push_back(name + ":" + Value(v)); });
        // Listener types without a list for the 0-to-1 reading skip this binding at compile time.
        if constexpr (requires { l->onValueChanged01; })
            l->onValueChanged01.AddListener([this, name](float01 v) { calls.push_back(name + "01:" + Num(v.Value())); });
        // Switching the object on subscribes the listener and logs its first report, which is why
        // many tests clear the calls afterwards.
        if (enable) o->SetActive(true);
        return l;
    }
    static std::string Value(float v) { return Num(v); }
    static std::string Value(int v) { return std::to_string(v); }
    static std::string Value(const std::string& v) { return v; }

    engine::Scene scene;
    CallLog calls;
};

std::shared_ptr<FloatVar> RangedFloat(float lo, float hi, float value = 0.0f) {
    return std::make_shared<FloatVar>(value, MinMaxFloat(lo, hi));
}

} // namespace

TEST_F(SharedValues, EverySetNotifiesEveryListenerInOrderEvenWhenUnchanged) {
    auto var = std::make_shared<FloatVar>(4.0f);
    Listen<FloatEventListener>(var, "a");
    Listen<FloatEventListener>(var, "b");
    calls.clear();
    // The value is already 4, yet both sets are passed on: handlers must not take a call to mean
    // that something changed.
    var->SetValue(4.0f);
    var->SetValue(4.0f);
    // Without a range only the plain handler list hears changes.
    EXPECT_EQ(calls, (CallLog{"a:4", "b:4", "a:4", "b:4"}));
}

TEST_F(SharedValues, RangeClampsAndSendsTheZeroToOneReading) {
    auto var = RangedFloat(0, 10);
    Listen<FloatEventListener>(var, "a");
    calls.clear();
    var->SetValue(12.0f);
    EXPECT_FLOAT_EQ(var->Value(), 10.0f);
    var->SetValue(-1.0f);
    EXPECT_FLOAT_EQ(var->Value(), 0.0f);
    // Adds to the stored 0, not to the -1 that was asked for, giving 2.5 and a reading of 2.5 /
    // 10. In each pair of calls the plain value comes before the reading.
    var->AdjustValue(2.5f);
    EXPECT_FLOAT_EQ(var->Value01().Value(), 0.25f);
    EXPECT_EQ(calls, (CallLog{"a:10", "a01:1", "a:0", "a01:0", "a:2.5", "a01:0.25"}));
}

TEST_F(SharedValues, EnablingReportsCurrentValueAndZeroReadingWithoutRange) {
    auto var = std::make_shared<FloatVar>(3.0f);
    Listen<FloatEventListener>(var, "a");
    // Enabling sends a reading even without a range, and it is then 0. A later set without a range
    // sends none.
    EXPECT_EQ(calls, (CallLog{"a:3", "a01:0"}));

    auto ranged = std::make_shared<IntVar>(5, MinMaxInt(0, 10));
    Listen<IntEventListener>(ranged, "i");
    EXPECT_EQ(calls, (CallLog{"a:3", "a01:0", "i:5", "i01:0.5"}));
}

TEST_F(SharedValues, LerpOnlyActsWithARange) {
    auto plain = std::make_shared<FloatVar>(7.0f);
    Listen<FloatEventListener>(plain, "a");
    calls.clear();
    // With no range there is nothing to interpolate between, so the value stays and nobody is
    // notified.
    plain->Lerp(0.5f);
    EXPECT_FLOAT_EQ(plain->Value(), 7.0f);
    EXPECT_TRUE(calls.empty());

    auto ranged = RangedFloat(10, 20);
    ranged->Lerp(1.7f); // the argument is clamped to 0..1 first
    EXPECT_FLOAT_EQ(ranged->Value(), 20.0f);
    auto ints = std::make_shared<IntVar>(0, MinMaxInt(0, 10));
    ints->Lerp(0.25f); // 2.5 rounds to the even 2
    EXPECT_EQ(ints->Value(), 2);
}

TEST_F(SharedValues, SubscribeIsIdempotentAndUnknownUnsubscribeIsHarmless) {
    auto var = std::make_shared<FloatVar>();
    auto* a = Listen<FloatEventListener>(var, "a");
    // Created but left switched off, so it has never subscribed when it is unsubscribed below.
    auto* b = Listen<FloatEventListener>(var, "b", false);
    // Already subscribed by being enabled. A second entry would make it hear each change twice.
    var->Subscribe(a);
    EXPECT_EQ(var->ListenerCount(), 1u);
    var->Unsubcribe(b);
    EXPECT_EQ(var->ListenerCount(), 1u);
    calls.clear();
    var->SetValue(1.0f);
    EXPECT_EQ(calls, (CallLog{"a:1"}));
}

TEST_F(SharedValues, ListenersAreSubscribedExactlyWhileEnabled) {
    auto var = std::make_shared<IntVar>(1);
    auto* a = Listen<IntEventListener>(var, "a");
    a->SetEnabled(false);
    EXPECT_EQ(var->ListenerCount(), 0u);
    a->gameObject()->SetActive(false);
    // Enabling the component is not enough while its object is inactive; it subscribes only once
    // both are on.
    a->SetEnabled(true);
    EXPECT_EQ(var->ListenerCount(), 0u);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(var->ListenerCount(), 1u);
    scene.Destroy(a->gameObject());
    // Destruction takes effect during the step, and the listener leaves the list with it.
    scene.Step(0.02f);
    EXPECT_EQ(var->ListenerCount(), 0u);

    // A listener without an asset does nothing when switched on and off.
    engine::SceneObject* o = scene.CreateObject("empty");
    auto* empty = o->AddComponent<IntEventListener>();
    empty->SetEnabled(false);
    empty->SetEnabled(true);
}

TEST_F(SharedValues, ListenerRemovedDuringAPassShiftsTheNextOneOut) {
    auto var = std::make_shared<FloatVar>();
    auto* a = Listen<FloatEventListener>(var, "a");
    Listen<FloatEventListener>(var, "b");
    Listen<FloatEventListener>(var, "c");
    // Runs after the logging handler, so "a:1" is recorded before a leaves the list. The pass
    // walks the live list by position, not a copy.
    a->onValueChanged.AddListener([&](float) { a->SetEnabled(false); });
    calls.clear();
    var->SetValue(1.0f);
    EXPECT_EQ(calls, (CallLog{"a:1", "c:1"})); // b moved into a's place and was stepped over
}

TEST_F(SharedValues, ListenerAddedDuringAPassIsCalledInThatPass) {
    auto var = std::make_shared<FloatVar>();
    auto* a = Listen<FloatEventListener>(var, "a");
    Listen<FloatEventListener>(var, "b");
    auto* d = Listen<FloatEventListener>(var, "d", false);
    // The pass has to check the list's length anew at each step, or it would end at b and miss the
    // listener that joins here.
    a->onValueChanged.AddListener([&](float) { d->gameObject()->SetActive(true); });
    calls.clear();
    var->SetValue(2.0f);
    // d reports on enabling, then the running pass reaches it at the end of the list.
    EXPECT_EQ(calls, (CallLog{"a:2", "d:2", "d01:0", "b:2", "d:2"}));
}

TEST_F(SharedValues, NestedSetRunsAFullPassAndLaterListenersEndOnTheStoredValue) {
    auto var = std::make_shared<FloatVar>();
    auto* a = Listen<FloatEventListener>(var, "a");
    Listen<FloatEventListener>(var, "b");
    // The set to 5 logs "a:5", then this handler sets 6 and a complete inner pass logs "a:6" and
    // "b:6". The outer pass resumes at b, which reads the stored 6 and not the 5 it was started
    // for. The test for 5 is what ends the recursion.
    a->onValueChanged.AddListener([&](float v) {
        if (v == 5.0f) var->SetValue(6.0f);
    });
    calls.clear();
    var->SetValue(5.0f);
    EXPECT_EQ(calls, (CallLog{"a:5", "a:6", "b:6", "b:6"}));
    EXPECT_FLOAT_EQ(var->Value(), 6.0f);
}

TEST_F(SharedValues, AuthoringEditReappliesTheSetter) {
    auto var = std::make_shared<FloatVar>(50.0f); // authored outside the range
    // Writing the fields directly bypasses the setter, so the value stays at 50 until OnValidate
    // passes it through again, which clamps it and notifies listeners.
    var->useRange = true;
    var->range = MinMaxFloat(0, 10);
    Listen<FloatEventListener>(var, "a");
    calls.clear();
    var->OnValidate();
    EXPECT_EQ(calls, (CallLog{"a:10", "a01:1"}));
}

TEST_F(SharedValues, RangeEndsMayThemselvesBeSharedValues) {
    auto top = std::make_shared<FloatVar>(10.0f);
    // The upper end refers to the other variable instead of copying its 10.
    auto var = std::make_shared<FloatVar>(0.0f, MinMaxFloat(0.0f, FloatRef(top)));
    var->SetValue(8.0f);
    EXPECT_FLOAT_EQ(var->Value(), 8.0f);
    top->SetValue(4.0f);
    // The range is read at the time of the set, so the same 8 is now cut to 4, and 4 of 0..4 reads
    // as 1.
    var->SetValue(8.0f);
    EXPECT_FLOAT_EQ(var->Value(), 4.0f);
    EXPECT_FLOAT_EQ(var->Value01().Value(), 1.0f);
}

TEST_F(SharedValues, StringCharacterLimit) {
    struct Case {
        bool useLimit;
        int limit;
        std::string in, stored;
    };
    // A limit of zero or less means no limit, as does a cleared flag. The limit counts characters,
    // not bytes: the last case keeps two characters in three bytes.
    const Case cases[] = {
        {true, 5, "abcdefgh", "abcde"}, {true, 5, "abc", "abc"},       {true, 0, "abcdefgh", "abcdefgh"},
        {true, -2, "abcdefgh", "abcdefgh"}, {false, 5, "abcdefgh", "abcdefgh"},
        {true, 2, "h\xC3\xA9llo", "h\xC3\xA9"}, // never cuts inside a character
    };
    for (const Case& c : cases) {
        StringVar var;
        var.useCharLimit = c.useLimit;
        var.charLimit = IntRef(c.limit);
        var.SetValue(c.in);
        EXPECT_EQ(var.Value(), c.stored) << c.in << " limit " << c.limit;
    }
}

TEST_F(SharedValues, StringListenersHearTheStoredValueAndTheLimitMayBeShared) {
    auto limit = std::make_shared<IntVar>(3);
    auto var = std::make_shared<StringVar>("start");
    var->useCharLimit = true;
    var->charLimit = IntRef(limit);
    Listen<StringEventListener>(var, "s");
    var->SetValue("abcdef");
    // Zero lifts the limit, so the next set stores the full text. The change itself sends nothing
    // to the string's listeners: the log holds no call for it.
    limit->SetValue(0);
    var->SetValue("abcdef");
    EXPECT_EQ(calls, (CallLog{"s:start", "s:abc", "s:abcdef"}));
}
