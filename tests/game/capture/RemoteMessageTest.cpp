// The remote message: shown once through the tutorial panel, even across restarts; "NoMessage"
// and an empty identifier show nothing; its words are plain, capped text and its button opens only
// web and mail links.
#include "../ui/OutreachWorld.h"

#include <chrono>
#include <thread>

#include "../../engine/platform/LocalHttpServer.h"
#include "engine/platform/HttpRemoteSettings.h"

#include "capture/RemoteMessage.h"
#include "engine/ui/Text.h"
#include "ui/TutorialUISegment.h"

using namespace Verdane;
using outreach_test::Device;
using outreach_test::World;

namespace {

// The tutorial gets its pointer to the message before the first frame, because that frame starts
// the fetch and the panel later shows the message through the tutorial.
RemoteMessage* AddMessage(World& w) {
    auto* m = w.scene.CreateObject("RemoteMessage")->AddComponent<RemoteMessage>();
    w.tutorial.tutorial->oRemoteMessage = m;
    w.Frame();
    return m;
}

// Replaces a server's answer with the given values, then runs 0.3 s of frames so that the message
// can reach the panel before the caller looks.
void Publish(World& w, std::map<std::string, std::string> a_values) {
    w.scene.Service<engine::PlatformServices>().ownRemoteSettings().Publish(std::move(a_values));
    w.Frames(0.3f);
}

} // namespace

TEST(RemoteMessage, ShownOnceEvenAcrossRestarts) {
    Device device;
    const std::map<std::string, std::string> spring = {{"MessageID", "Spring2026"}, {"TitleText", "Spring is here"},
                                                       {"BodyText", "New pots in the catalogue."}, {"ButtonURL", ""}};
    {
        // This world ends with its scope, so only what was written to the device reaches the later
        // one.
        World w(device);
        RemoteMessage* m = AddMessage(w);
        EXPECT_EQ(w.scene.Service<engine::PlatformServices>().ownRemoteSettings().fetches, 1) << "fetched at its first frame";
        Publish(w, spring);
        ASSERT_TRUE(w.Showing("Spring2026")) << "no delay";
        EXPECT_EQ(w.Heading(), "Spring is here");
        EXPECT_FALSE(m->bWeblink()) << "no address, no button";
        EXPECT_TRUE(w.Panel().oDescriptionOnly->oUIScreen->IsInteractable());
        w.Panel().UI_Close();
        Publish(w, spring); // the service reports the same values again later in the run
        EXPECT_FALSE(w.Panel().IsDisplayingStep());
    }
    World later(device);
    AddMessage(later);
    Publish(later, spring);
    EXPECT_FALSE(later.Panel().IsDisplayingStep()) << "the message is done for this player";
    // The identifier with "[P]" appended is the lasting record that keeps the message from coming
    // back.
    EXPECT_NE(later.settings->sOnceOffPopups.find("Spring2026[P]"), std::string::npos);
}

TEST(RemoteMessage, NoMessageOrAnEmptyIdentifierShowsNothing) {
    for (const char* id : {"NoMessage", ""}) {
        // A device for each identifier keeps the record of one round from hiding a message in the
        // next.
        Device device;
        World w(device);
        AddMessage(w);
        Publish(w, {{"MessageID", id}, {"TitleText", "Hello"}, {"BodyText", "Text"}});
        EXPECT_FALSE(w.Panel().IsDisplayingStep()) << "\"" << id << "\"";
    }
}

TEST(RemoteMessage, OutsideTextIsPlainCappedAndOnlySafeLinksGetAButton) {
    Device device;
    World w(device);
    RemoteMessage* m = AddMessage(w);
    const std::string longBody(2000, 'a');
    // The heading ends in a control character, which must be dropped while the tags around it stay
    // as visible text. The body of 2000 characters is there to exceed the cap.
    Publish(w, {{"MessageID", "A"}, {"TitleText", "<color=red><size=200>Big</size></color>\x07"}, {"BodyText", longBody},
                {"ButtonURL", "https://verdane.example/news"}, {"ButtonText", "Read"}});
    ASSERT_TRUE(w.Showing("A"));
    EXPECT_FALSE(w.Panel().ui_tHeading->richText) << "tags from the network are shown as written";
    EXPECT_EQ(w.Heading(), "<color=red><size=200>Big</size></color>");
    TutorialUISegment& link = *w.Panel().oDescriptionAndButton;
    EXPECT_TRUE(link.oUIScreen->IsInteractable());
    EXPECT_EQ(link.ui_tDescriptionText->text.size(), TutorialUI::kMaxOutsideText);
    // The three dots count towards the cap: the text is exactly kMaxOutsideText long, not three
    // characters longer.
    EXPECT_EQ(link.ui_tDescriptionText->text.substr(TutorialUI::kMaxOutsideText - 3), "...");
    EXPECT_EQ(link.ui_tButtonDescription->text, "Read");
    w.Panel().UI_Close();

    for (const char* unsafe : {"javascript:alert(1)", "file:///etc/passwd", "https://a b"}) {
        // Each address gets its own identifier, since a message already shown would not appear a
        // second time and the check would prove nothing.
        Publish(w, {{"MessageID", std::string("B") + unsafe}, {"TitleText", "T"}, {"BodyText", "B"}, {"ButtonURL", unsafe}});
        ASSERT_TRUE(w.Panel().IsDisplayingStep()) << unsafe;
        EXPECT_FALSE(m->bWeblink()) << unsafe << ": shown without its button";
        EXPECT_TRUE(w.Panel().oDescriptionOnly->oUIScreen->IsInteractable());
        w.Panel().UI_Close();
    }
}

TEST(RemoteMessage, FromASlowServerItArrivesWhileTheGameKeepsRunning) {
    Device device;
    World w(device);
    // The last field of the response makes the server hold it back until Release is called.
    http_test::LocalHttpServer server([](const http_test::Request&) {
        return http_test::Response{200, R"({"MessageID": "Late", "TitleText": "Worth the wait", "BodyText": "Hi"})",
                                   "application/json", true};
    });
    engine::RemoteSettingsConfig config;
    config.url = server.Url("/message.json");
    engine::HttpRemoteSettings remote(device.files, config);
    // The scene keeps a plain pointer to a local object. Locals are destroyed in reverse order, so
    // remote goes before the world, and the pointer has to be reset at the end of the test.
    w.scene.Service<engine::PlatformServices>().SetRemoteSettings(&remote);
    AddMessage(w); // its first frame starts the fetch
    // The server answers only once released: were a frame to wait for it, these would never end.
    for (int frame = 0; frame < 60; ++frame) w.Frame(1.0f / 30.0f);
    EXPECT_FALSE(w.Panel().IsDisplayingStep());
    // The loop ran 60 frames and AddMessage one; the remaining one was counted before them.
    EXPECT_EQ(w.scene.time().frameCount, 62);
    server.Release();
    // The answer arrives in real time, not in scene time, so the wait uses the wall clock. Ten
    // seconds bound it, so that a fetch that never finishes fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (remote.Fetching() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    // The finished fetch still needs frames to hand its values to the message and on to the panel.
    w.Frames(0.2f);
    EXPECT_TRUE(w.Showing("Late"));
    EXPECT_EQ(w.Heading(), "Worth the wait");
    w.scene.Service<engine::PlatformServices>().SetRemoteSettings(nullptr);
}
