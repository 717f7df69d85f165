// The developer's diagnostics: the consoles' colours, the frame-rate display, the speed test's
// verdict, the placeholder marker and the scene search.
#include <gtest/gtest.h>

#include <thread>

#include "LogCapture.h"
#include "core/logging/FPSDisplay.h"
#include "core/logging/OnScreenConsole.h"
#include "core/logging/OnScreenLog.h"
#include "core/components/PlaceholderMarker.h"
#include "core/logging/SpeedTest.h"
#include "core/logging/Stopwatch.h"
#include "core/logging/TagAndLayerSearch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

using namespace TarnwickCore;

namespace {

// The new object starts out active, so a test that must set up a component before it is enabled
// has to switch the object off first.
engine::Text* AddText(engine::Scene& s, const char* a_sName) {
    return s.CreateObject(a_sName)->AddComponent<engine::Text>();
}

} // namespace

TEST(Consoles, LevelsGetTheirColoursAndTracesFollowInSilverWhicheverThreadLogs) {
    LogCapture log;
    engine::Scene scene;
    engine::Text* text = AddText(scene, "Console");
    // Kept off while the console is added and wired, so that it is enabled with its text target
    // already set. The second display below is set up in the same way.
    text->gameObject()->SetActive(false);
    auto* console = text->gameObject()->AddComponent<OnScreenConsole>();
    console->logText = text;
    text->gameObject()->SetActive(true);
    console->ShowFullConsole(true);
    console->IncludeStackTrace(true);
    engine::Text* plainText = AddText(scene, "Log");
    plainText->gameObject()->SetActive(false);
    auto* plain = plainText->gameObject()->AddComponent<OnScreenLog>();
    plain->tLogText = plainText;
    plain->bIncludeStackTrace = true;
    plainText->gameObject()->SetActive(true);
    // Joining the worker before the next log call fixes the order of the two messages. The
    // displays are read only after a scene step.
    std::thread worker([] { engine::PlatformLog::Get().Write(engine::LogLevel::Warning, "careful", "at Tree.Grow"); });
    worker.join();
    engine::PlatformLog::Get().Error("broken");
    scene.Step(0.1f);
    EXPECT_EQ(console->fullConsole, "<color=yellow>careful</color> \n<color=silver>at Tree.Grow</color> \n<color=red>broken</color> \n");
    EXPECT_EQ(text->text, console->fullConsole);
    // The 73 characters cover the whole warning line and the start of its trace, enough to show
    // size 30 for messages and 20 for traces without depending on what follows.
    EXPECT_EQ(plainText->text.substr(0, 73), "<color=yellow><size=30>careful</size></color> \n<color=silver><size=20>at ");
    console->ShowFullConsole(false);
    // The swap shows at once, with no scene step between the switch and this check.
    EXPECT_EQ(text->text, DebugTools::sInternalLog()) << "the framework's own log";
    text->gameObject()->SetActive(false);
    // Written while the console is off. It must stay missing after the console is switched on
    // again and stepped, so missed messages are not caught up on.
    engine::PlatformLog::Get().Info("unheard");
    text->gameObject()->SetActive(true);
    scene.Step(0.1f);
    EXPECT_EQ(console->fullConsole.find("unheard"), std::string::npos) << "subscribed exactly while enabled";
}

TEST(FPSDisplay, ASteadySixtyReadsSixty) {
    engine::Scene scene;
    engine::Text* text = AddText(scene, "FPS");
    auto* fps = text->gameObject()->AddComponent<FPSDisplay>();
    fps->fpsDisplay = text;
    fps->Step(1.0f / 60.0f, 1.0f);
    EXPECT_EQ(text->text, "FPS: 60.00") << "the first frame already shows a value";
    for (int i = 0; i < 30; ++i) fps->Step(1.0f / 60.0f, 1.0f);
    EXPECT_EQ(text->text, "FPS: 60.00");
    // Sixteen slower frames last about 0.53 s, long enough for the display to refresh and to show
    // the new rate with no trace of the sixties before it.
    for (int i = 0; i < 16; ++i) fps->Step(1.0f / 30.0f, 1.0f);
    EXPECT_EQ(text->text, "FPS: 30.00");
}

TEST(SpeedTest, TheFasterSideWinsByItsMarginAndATieGoesToOne) {
    LogCapture log;
    int64_t now = 0;
    engine::Scene scene;
    auto* test = scene.CreateObject("Speed")->AddComponent<SpeedTest>();
    // Ten repetitions in each of four frames make the 40 per side used in the figures below.
    test->repsPerFrame = 10;
    test->framesToRun = 4;
    // Side one costs 3 µs an invocation, side two 1 µs; on this clock an empty list costs nothing.
    test->actionsOne.AddListener([&now] { now += 3000; });
    test->actionsTwo.AddListener([&now] { now += 1000; });
    Stopwatch::SetTimeSource([&now] { return now; });
    // Calibration uses the same testing flag and Step calls as a run, so the loop takes it to its
    // end before Run begins.
    test->CallibrateOverhead();
    while (test->testing) test->Step();
    EXPECT_TRUE(test->callibrated);
    EXPECT_EQ(test->status, "Callibration complete.");
    test->Run();
    EXPECT_FLOAT_EQ(test->percentFinished, 0.0f);
    test->Step();
    // One frame of four is done.
    EXPECT_FLOAT_EQ(test->percentFinished, 25.0f);
    while (test->testing) test->Step();
    // 40 repetitions a side: 120 µs against 40 µs.
    EXPECT_EQ(test->status, "Winner: Actions Two\r\nActions Two was 66.65% faster.\r\nActions One took 0.00012 seconds to run. "
                            "Actions Two took 4E-05 seconds to run.");
    // Equal times name side one. The 19 characters are just the winner's line, so the wording
    // after it is left open.
    EXPECT_EQ(SpeedTest::ResultText(2.0, 2.0).substr(0, 19), "Winner: Actions One");
    EXPECT_NE(log.lines.back().find("[Speed Test]"), std::string::npos);
    // The lambda refers to the local clock variable, so it must be removed before this test
    // returns.
    Stopwatch::SetTimeSource(nullptr);
}

TEST(PlaceholderMarker, SaysSoAndHidesItsRenderersInABuild) {
    LogCapture log;
    engine::Scene scene;
    engine::SceneObject* o = scene.CreateObject("Stand-in");
    // The renderer sits on a child and exists before the marker is added, because the marker acts
    // as soon as it is added: no step runs before the checks.
    auto* r = scene.CreateObject("Mesh", o->transform())->AddComponent<engine::MeshRenderer>();
    o->AddComponent<PlaceholderMarker>();
    EXPECT_FALSE(r->enabled());
    EXPECT_EQ(log.lines.back(), "<color=Green><b>[PLACEHOLDER PREFAB]</b> </color><color=Purple>I'm a placeholder prefab! I should be "
                                "replaced before release!</color>");
}

TEST(TagAndLayerSearch, FindsByLayerAndOncePerMatchingTagEntry) {
    engine::Scene scene;
    engine::SceneObject* weed = scene.CreateObject("Weed");
    weed->SetTag("Weed");
    engine::SceneObject* soil = scene.CreateObject("Dirt", weed->transform());
    soil->SetLayer(8);
    auto* search = scene.CreateObject("Search")->AddComponent<TagAndLayerSearch>();
    // The tag listed twice finds the same object twice and "Pot" finds nothing, which gives two
    // results.
    search->tagsToSearch = {"Weed", "Weed", "Pot"};
    // A bit mask, not a layer number: bit 8 selects layer 8.
    search->layersToSearch = 1u << 8;
    search->Search();
    EXPECT_EQ(search->tagsSearchResults.size(), 2u);
    ASSERT_EQ(search->layerSearchResults.size(), 1u);
    EXPECT_EQ(search->layerSearchResults[0].Get(), soil);
    search->Clear();
    // Clearing resets the search criteria along with the results, so they have to be filled in
    // again before another search.
    EXPECT_TRUE(search->tagsToSearch.empty() && search->tagsSearchResults.empty() && search->layersToSearch == 0);
}
