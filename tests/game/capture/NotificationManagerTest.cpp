// Reminders: cancelled and scheduled afresh at every start with identifiers from 2, delays of
// hours x 3 600 000 ms, nothing while the player has them switched off, and no delay that would
// wrap a signed 32-bit millisecond count.
#include "../ui/OutreachWorld.h"

#include "capture/NotificationManager.h"

using namespace Verdane;
using outreach_test::Device;
using outreach_test::World;

namespace {

// The object stays inactive until its entries are set, so the manager starts with the full list in
// place. The device member is a reference into the world's scene, so the world has to outlive this
// struct.
struct Reminders {
    explicit Reminders(World& w, std::vector<Notification> a_entries) : device(w.scene.Service<engine::PlatformServices>().ownNotifications()) {
        engine::SceneObject* o = w.scene.CreateObject("Notifications");
        o->SetActive(false);
        manager = o->AddComponent<NotificationManager>();
        manager->Notifications = std::move(a_entries);
        o->SetActive(true);
        w.Frame(); // scheduled at its first frame
    }
    NotificationManager* manager = nullptr;
    engine::RecordingNotificationService& device;
};

} // namespace

TEST(NotificationManager, EveryStartCancelsThenSchedulesEachEntryWithTheNextIdentifier) {
    Device device;
    World w(device);
    Reminders r(w, {{"A day", 24.0f}, {"Two and a half days", 60.0f}, {"A week", 168.0f}});
    // Cancelling runs from 0 up to uniqueNoteID, which is 1 here, and ends with the clear. Each
    // entry then raises the counter before using it, which makes 2 the first identifier handed
    // out.
    EXPECT_EQ(r.device.calls, (std::vector<std::string>{"cancel 0", "cancel 1", "clear", "schedule 2", "schedule 3", "schedule 4"}));
    ASSERT_EQ(r.device.scheduled.size(), 3u);
    // 24 x 3 600 000 = 86 400 000, and likewise 60 hours give 216 000 000.
    EXPECT_EQ(r.device.scheduled[0].delayMs, 86400000);
    EXPECT_EQ(r.device.scheduled[1].delayMs, 216000000);
    EXPECT_EQ(r.device.scheduled[2].delayMs, 604800000);
    const engine::NotificationRequest& n = r.device.scheduled[0];
    EXPECT_EQ(n.title, "A day");
    EXPECT_EQ(n.message, "Verdane");
    EXPECT_EQ(n.largeIcon, "notify_icon_big");
    EXPECT_EQ(n.channel, "default");
    EXPECT_EQ((std::array<int, 4>{n.colour.r, n.colour.g, n.colour.b, n.colour.a}), (std::array<int, 4>{69, 139, 71, 255}));
    EXPECT_TRUE(n.sound && n.vibration && n.lights);
    r.device.calls.clear();
    r.manager->CancelNotifications();
    // Three entries took the counter from 1 to 4, so the same call now covers 0 to 4. It then
    // falls back to 1, which lets the next round of scheduling begin at 2 again.
    EXPECT_EQ(r.device.calls, (std::vector<std::string>{"cancel 0", "cancel 1", "cancel 2", "cancel 3", "cancel 4", "clear"}));
    EXPECT_EQ(r.manager->uniqueNoteID, 1);
}

TEST(NotificationManager, SwitchedOffAtStartNothingIsScheduled) {
    Device device;
    World w(device);
    w.settings->ToggleNotifications(false);
    Reminders r(w, {{"A day", 24.0f}});
    EXPECT_TRUE(r.device.scheduled.empty());
    EXPECT_EQ(r.manager->uniqueNoteID, 1);
}

TEST(NotificationManager, DelaysThatDoNotFitA32BitMillisecondCountAreLeftOutWithALogLine) {
    struct Case {
        float hours;
        std::optional<int32_t> ms;
    };
    // The largest signed 32-bit value is 2 147 483 647. 596.5 hours make 2 147 400 000 and fit,
    // while 596.6 make about 2 147 760 000 and do not. Negative hours and NaN give no value
    // either, whereas 0 is a valid delay.
    for (Case c : {Case{0.0f, 0}, Case{0.5f, 1800000}, Case{596.0f, 2145600000}, Case{596.5f, 2147400000}, Case{596.6f, std::nullopt},
                   Case{597.0f, std::nullopt}, Case{-1.0f, std::nullopt}, Case{std::nanf(""), std::nullopt}})
        EXPECT_EQ(NotificationManager::DelayMs(c.hours), c.ms) << c.hours;
    Device device;
    World w(device);
    // 600 hours would be 2 160 000 000 ms, past the limit. The refused entry stands first so that
    // the check on the next one's identifier means something.
    Reminders r(w, {{"Too far", 600.0f}, {"A day", 24.0f}});
    ASSERT_EQ(r.device.scheduled.size(), 1u);
    EXPECT_EQ(r.device.scheduled[0].id, 2) << "the left-out entry takes no identifier";
    EXPECT_TRUE(w.log.Contains("Notification \"Too far\" is not scheduled"));
}

TEST(NotificationManager, TheDebugTestNotificationComesInASecond) {
    Device device;
    World w(device);
    Reminders r(w, {{"A day", 24.0f}});
    r.manager->UI_NotificationTestImmediate();
    EXPECT_TRUE(w.log.Contains("Notification Sent"));
    // The reminder scheduled at the start is no longer pending, so the first element of the map is
    // the test notification.
    ASSERT_EQ(r.device.pending.size(), 1u);
    const engine::NotificationRequest& n = r.device.pending.begin()->second;
    EXPECT_EQ(n.id, 99);
    EXPECT_EQ(n.delayMs, 1000);
    EXPECT_EQ(n.title, "Title");
    EXPECT_EQ(n.message, "Long message text");
}
