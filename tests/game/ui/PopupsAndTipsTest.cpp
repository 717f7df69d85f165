// Popups one at a time with their completion kept in the binary record, the information popup's
// once-only countdown, the tip of the day and the fast-growth button's words.
#include "OutreachWorld.h"

#include "core/states/GUIScreen.h"
#include "core/components/PlainText.h"
#include "core/popups/Popup.h"
#include "core/popups/PopupManager.h"
#include "core/popups/PopupUI.h"
#include "engine/ui/Text.h"
#include "simulation/TimeManager.h"
#include "ui/FastGrowthLabel.h"
#include "ui/InfoPopup.h"
#include "ui/OutreachPanels.h"
#include "ui/RandomTips.h"

using namespace Verdane;
using outreach_test::Device;
using outreach_test::World;
using TarnwickCore::CompletionType;

namespace {

// Adds the popup window and four definitions to a World. They cover the three completion kinds and
// a protected popup, and "A" is part of "AB" on purpose.
struct Popups {
    explicit Popups(World& w) {
        parts = BuildPopupWindow(w.kit, *w.canvas, nlohmann::json::object());
        RegisterPopups(w.scene, nlohmann::json::parse(R"({"popups": [
            {"name": "A", "text": "First", "completion": "OnHide"},
            {"name": "AB", "text": "Second", "completion": "OnShow", "isProtected": true},
            {"name": "Always", "text": "<b>Every time</b>", "completion": "Never"},
            {"name": "Tip", "text": "A tip", "completion": "OnHide"}]})"));
    }
    bool Showing(const std::string& a_sName) const {
        // The first check guards the second: currentPopup is followed only while a popup is on
        // display.
        return parts.window->DisplayingPopup() && parts.window->currentPopup->name() == a_sName;
    }
    PopupParts parts;
};

} // namespace

// The inner block is the first run of the game and the code after it the second, on the same
// Device. What the second run knows about completed popups can come only from the files.
TEST(Popups, CompletionByKindQueueingAndTheRecordFile) {
    Device device;
    {
        World w(device);
        Popups p(w);
        TarnwickCore::PopupManager& m = *p.parts.manager;
        m.DisplayPopup("AB", true);
        m.DisplayPopup("A", false);
        m.DisplayPopup("A", false); // already queued
        w.Frame(0.02f);
        ASSERT_TRUE(p.Showing("AB"));
        EXPECT_TRUE(m.data.IsPopupCompleted("AB")) << "OnShow completes as it shows";
        EXPECT_TRUE(m.data.IsPopupCompleted("A")) << "completion is read by containment: A is inside AB[P]";
        // Removing AB also makes A read as not completed, which shows that A had no completion of
        // its own.
        m.data.UncompletePopup("AB");
        EXPECT_FALSE(m.data.IsPopupCompleted("A"));
        // Puts AB back in the protected list, where the second run looks for it. A then reads as
        // completed by containment once more, yet it is already queued and still appears below.
        m.data.CompletePopup("AB", true);
        // A good second of frames without a close: the queue must not move on by itself.
        w.Frames(1.2f);
        EXPECT_EQ(p.parts.window->displayQueue.size(), 1u) << "A waits for the shown one, queued once";
        // No frame runs between this close and the next check, so closing itself brings up the
        // waiting popup.
        p.parts.window->UI_Close();
        ASSERT_TRUE(p.Showing("A"));
        // AB does not appear in this list either, since its completion is kept with the protected
        // ones.
        EXPECT_EQ(m.data.completedPopups, "") << "OnHide completes on closing";
        p.parts.window->UI_Close();
        EXPECT_EQ(m.data.completedPopups, "A[P]");
        // The second pass is the real check: a completion recorded by the first would keep the
        // popup from showing again.
        for (int i = 0; i < 2; ++i) {
            m.DisplayPopup("Always", true);
            w.Frame(0.02f);
            ASSERT_TRUE(p.Showing("Always")) << "Never: shown every time it is asked for";
            // With rich text off, the <b> tags in the words are shown as typed instead of being
            // read as markup.
            EXPECT_FALSE(p.parts.window->displayText->richText);
            p.parts.window->UI_Close();
        }
        m.DisplayPopup("Tip", true);
        w.Frame(0.02f);
        p.parts.window->UI_Close();
        // An unknown name leads to a log line, not to a failure.
        m.DisplayPopup("Missing", true);
        EXPECT_TRUE(w.log.Contains("We're trying to display a popup that doesn't exist. Nothing bad has happened but we should fix it. Name: Missing"));
    }
    World later(device);
    Popups p(later);
    EXPECT_EQ(p.parts.manager->data.completedPopups, "A[P]Tip[P]") << "read back from the record file";
    EXPECT_EQ(p.parts.manager->data.protectedCompletedPopups, "AB[P]");
    // Empties the normal list and leaves the protected one. AB is therefore still turned away,
    // while Tip, completed in the first run, can show again.
    p.parts.manager->data.ResetCompletedPopups();
    p.parts.manager->DisplayPopup("AB", true);
    later.Frame(0.02f);
    EXPECT_FALSE(p.Showing("AB")) << "a protected completion survives the reset";
    p.parts.manager->DisplayPopup("Tip", true);
    later.Frame(0.02f);
    EXPECT_TRUE(p.Showing("Tip")) << "the normal list is cleared by the reset";
}

// The countdown is driven by direct calls of one second, so the second in which the popup opens is
// exact.
TEST(InfoPopup, OpensOnceAfterMinutesOfNormalPlayAndTheButtonReopensIt) {
    Device device;
    World w(device);
    auto* clock = w.scene.CreateObject("TimeManager")->AddComponent<TimeManager>();
    engine::SceneObject* inGame = w.kit.Node("InGame", w.canvas->transform());
    InfoParts info = BuildInfoPopup(w.kit, *w.canvas, inGame->transform(), nlohmann::json::object());
    info.popup->fDelayInSeconds = 10.0f;
    auto open = [&] { return info.popup->oThisScreen->IsInteractable(); };
    // Twenty seconds in each mode is twice the delay, so a countdown that ran in either one would
    // have opened the popup.
    for (GrowthMode paused : {GrowthMode::Paused, GrowthMode::FastGrowth}) {
        clock->oGrowthMode = paused;
        for (int i = 0; i < 20; ++i) info.popup->CountDown(1.0f);
        EXPECT_FALSE(open()) << "no countdown while growth waits or plays back";
    }
    clock->oGrowthMode = GrowthMode::Normal;
    // Nine of the ten seconds pass and the popup stays shut; the tenth call opens it.
    for (int i = 0; i < 9; ++i) info.popup->CountDown(1.0f);
    EXPECT_FALSE(open());
    info.popup->CountDown(1.0f);
    EXPECT_TRUE(open());
    EXPECT_TRUE(w.settings->bInfoPopupAppeared);
    // Reads the file and not the component, to show that the flag was saved at once. The index is
    // the position of the line in the file, so a setting inserted above it moves this number.
    EXPECT_EQ(device.files.ReadLines("settings.bns")->at(11), "True");
    // The button is compared after a frame, both here and after closing, because its visibility
    // follows the popup in the scene step.
    w.Frame();
    EXPECT_FALSE(info.button->activeSelf());
    info.popup->UI_CloseButton();
    w.Frame();
    EXPECT_TRUE(info.button->activeSelf()) << "the information button is the way back";
    // The saved flag does not hold the button back: the popup opens again though it has already
    // appeared.
    info.popup->UI_DisplayButton();
    EXPECT_TRUE(open());
}

// The day counts from zero, so the 31st gives 30, and 30 modulo 7 tips is index 2.
TEST(RandomTips, TheDayOfTheMonthChoosesTheTipAndNextWrapsRound) {
    Device device;
    device.clock.Set({2026, 3, 31, 9, 0, 0});
    World w(device);
    engine::Text* text = w.kit.Label(w.canvas->transform(), "Tip", "", 20, engine::TextAnchor::MiddleLeft);
    auto* tips = text->gameObject()->AddComponent<RandomTips>();
    // The list is replaced before the first frame, in which the tip of the day is chosen.
    tips->l_sTips = {"t0", "t1", "t2", "t3", "t4", "t5", "t6"};
    w.Frame();
    EXPECT_EQ(tips->iCurrentIndex, 2) << "30 modulo 7";
    EXPECT_EQ(text->text, "Tip: t2");
    // Index 6 is the last of seven, so Next has to return to 0.
    tips->SetText(6);
    tips->Next();
    EXPECT_EQ(text->text, "Tip: t0");

    // The authored tips: one for every day of the month, each short enough for the tip line.
    ASSERT_TRUE(tips->LoadContent(std::string(VERDANE_SOURCE_DIR) + "/content/outreach/tips.json"));
    // With at least 31 tips the modulo never folds two days of a month onto the same tip.
    EXPECT_GE(tips->l_sTips.size(), 31u);
    // size() counts bytes, so an accented letter uses up more than one of the allowed characters.
    for (const std::string& tip : tips->l_sTips) EXPECT_LE(tip.size(), RandomTips::kMaxTipChars) << tip;
}

// An age of zero hours wins over any waiting time: two days away still gives the planting words.
// Otherwise the time is put in words with zero parts left out, so 86400 s is "1 day" without
// hours. Leftover seconds are dropped, 301 s giving 5 minutes, but 20 s is raised to 1 minute.
TEST(FastGrowthLabel, ANewTreeIsPlantedAndTimeAwaySaysHowLong) {
    FastGrowthLabel label;
    struct Case {
        double ageHours, waitingSeconds;
        const char* words;
    };
    for (Case c : {Case{0.0, 172800.0, "Plant your seed"}, Case{52.0, 3 * 86400.0 + 4 * 3600.0 + 59, "3 days, 4 hours passed"},
                   Case{52.0, 86400.0, "1 day passed"}, Case{52.0, 3600.0 + 60.0, "1 hour, 1 minute passed"},
                   Case{52.0, 301.0, "5 minutes passed"}, Case{52.0, 20.0, "1 minute passed"}})
        EXPECT_EQ(label.LabelFor(c.ageHours, c.waitingSeconds), c.words) << c.waitingSeconds;
}

TEST(PlainText, ControlCharactersGoAndLongTextIsCutOnACharacter) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \x07 escape. The bell and the tab go, the line break stays.
    EXPECT_EQ(TarnwickCore::PlainText("a\x07" "b\tc\nd", 100), "abc\nd");
    // The limit counts characters, dots included: two letters and three dots make 5, although they
    // take 7 bytes.
    EXPECT_EQ(TarnwickCore::PlainText("éééééé", 5), "éé...") << "cut between code points, never inside one";
    // The byte 0xFF cannot occur in valid UTF-8.
    EXPECT_EQ(TarnwickCore::PlainText("ok\xff", 10), "ok") << "broken bytes are dropped";
}
