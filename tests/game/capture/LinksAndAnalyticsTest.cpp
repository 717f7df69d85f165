// Link buttons: query values escaped with "%20" for spaces, support mails with the device's
// description, only web and mail links opened. Usage events: forwarded unless this is a
// development device.
#include "../ui/OutreachWorld.h"

#include "capture/CustomAnalytics.h"
#include "capture/Weblink.h"
#include "core/components/URLButton.h"

using namespace Verdane;
using outreach_test::Device;
using outreach_test::World;

// Checks what leaves the game through links and usage events, against a platform that records
// calls instead of making them. Escaping is tested first because support mails depend on it for
// subject and body. The mail and link tests then click buttons and read the recorded addresses,
// and the analytics test compares the recorded events before and after the device is marked as a
// development device.
TEST(Links, EscapedQueryValues) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Escaping works on UTF-8 bytes, not characters: é is two bytes and becomes two groups, the
    // seedling is four. Letters, digits and - _ . ~ pass unchanged, and a plus is escaped so that
    // it cannot be read as a space.
    for (Case c : {Case{"two words", "two%20words"}, Case{"a+b", "a%2Bb"}, Case{"é", "%C3%A9"}, Case{"🌱", "%F0%9F%8C%B1"},
                   Case{"?&=/#%", "%3F%26%3D%2F%23%25"}, Case{"Az09-_.~", "Az09-_.~"}, Case{"line\r\nbreak", "line%0D%0Abreak"},
                   Case{"", ""}}) {
        EXPECT_EQ(Weblink::MyEscapeURL(c.text), c.escaped) << c.text;
        EXPECT_EQ(TarnwickCore::URLButton::MyEscapeURL(c.text), c.escaped) << c.text;
    }
}

TEST(Links, ASupportMailCarriesTheDeviceAndOnlyWebAndMailLinksOpen) {
    // Declared before the world built on it, and therefore destroyed after it.
    Device device;
    World w(device);
    w.app.device = {"Pixel 9", "Android 15", "Adreno 750", 0};
    auto* mail = w.scene.CreateObject("Support")->AddComponent<Weblink>();
    mail->sURL = "support@verdane.example";
    mail->bEmail = true;
    mail->sEmailSubject = "Bonsai help";
    mail->sBodySubject = "Hi";
    mail->UI_ClickLink();
    const std::string body = "Hi\r\n\r\n\r\nDevice Model: Pixel 9\r\nOperating System: Android 15\r\nGraphics Device: Adreno 750";
    const std::string expected = "mailto:support@verdane.example?subject=Bonsai%20help&body=" + Weblink::MyEscapeURL(body);
    auto& opened = w.scene.Service<engine::PlatformServices>().ownUrls().opened;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], expected) << "graphics memory the driver does not know is left out";
    // Changed after the first mail was made: the link is put together when it is asked for, so the
    // second button already includes the memory.
    w.app.device.graphicsMemoryMB = 8192;
    auto* twin = w.scene.CreateObject("Support2")->AddComponent<TarnwickCore::URLButton>();
    twin->url = mail->sURL;
    twin->email = true;
    twin->emailSubject = mail->sEmailSubject;
    twin->bodySubject = "Hi";
    EXPECT_EQ(twin->Link(), "mailto:support@verdane.example?subject=Bonsai%20help&body=" + Weblink::MyEscapeURL(body + ", Mem: 8192"));

    opened.clear();
    auto* link = w.scene.CreateObject("Link")->AddComponent<Weblink>();
    // The scheme is matched without regard to case and the address is passed on as written. Other
    // schemes, an address with a space and an empty one are dropped without an entry.
    for (const char* url : {"https://verdane.example/", "HTTP://verdane.example/x", "javascript:alert(1)",
                            "file:///etc/passwd", "market://details?id=x", "https://a b", ""}) {
        link->ChangeURL(url);
        link->UI_ClickLink();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://verdane.example/", "HTTP://verdane.example/x"}));
}

TEST(Analytics, EventsLeaveOnlyWhenThisIsNotADevelopmentDevice) {
    Device device;
    World w(device);
    auto& events = w.scene.Service<engine::PlatformServices>().ownAnalytics().events;
    CustomAnalytics::SendEvent("AddedDecoration", {{"decoration", "Lantern"}, {"currentDecoCount", "3"}});
    CustomAnalytics::SendEvent("Tapped", engine::Vector3{1, 2, 3});
    w.Enter(UIStates::InGameMenu);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].parameters, (CustomAnalytics::Parameters{{"decoration", "Lantern"}, {"currentDecoCount", "3"}}));
    EXPECT_EQ(events[1].position, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(events[2].name, "MenuOpened") << "the state machine's events go the same way";
    w.settings->SetAsDevDevice();
    // Leaves the menu first, so that the next line is a real change of state and the state machine
    // has a MenuOpened event to hold back.
    w.Enter(UIStates::InGameGrow);
    w.Enter(UIStates::InGameMenu);
    CustomAnalytics::SendEvent("ScreenshotTaken");
    EXPECT_EQ(events.size(), 3u) << "no event leaves a development device";
}
