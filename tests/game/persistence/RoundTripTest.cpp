// A month of growth survives closing and reopening the game unchanged.
#include <regex>

#include "TreeWorld.h"
#include "engine/platform/FileSystem.h"

using namespace Verdane;

namespace {

constexpr int kDays = 30;
constexpr float kDay = 86400.0f;

std::string WithoutTimesOfWriting(const std::string& a_sText) {
    static const std::regex times("<(Date|LastWatered)>[^<]*</(Date|LastWatered)>");
    return std::regex_replace(a_sText, times, "<$1/>");
}

// A weed holds its rotation as a quaternion, so the Euler angles read back from it can differ from
// the ones it was loaded with in the last digit, depending on how the compiler arranged the float
// arithmetic. Those angles are compared to a tolerance; everything else must match exactly.
const std::regex kWeedRotation("<WeedRotation>[^W]*</WeedRotation>");

std::vector<float> WeedAngles(const std::string& a_sText) {
    std::vector<float> angles;
    static const std::regex number("<[xyz]>([^<]*)</[xyz]>");
    for (auto block = std::sregex_iterator(a_sText.begin(), a_sText.end(), kWeedRotation); block != std::sregex_iterator(); ++block) {
        const std::string text = block->str();
        for (auto n = std::sregex_iterator(text.begin(), text.end(), number); n != std::sregex_iterator(); ++n)
            angles.push_back(std::stof((*n)[1].str()));
    }
    return angles;
}

class RoundTripTest : public ::testing::Test, public persistence_test::TreeWorld {
protected:
    // One simulated day played back as fast growth, watered at its start, with the weeds it brings.
    void GrowOneDay() {
        water->SetWaterLevel(1.0f);
        weeds->SpawnWeedsTimer(kDay);
        clock.AdvanceSeconds(static_cast<int64_t>(kDay));
        time->PassTime(kDay);
        time->UI_StartFastGrowthButton();
        for (int frame = 0; frame < 300 && time->oGrowthMode != GrowthMode::Normal; ++frame) Frames(1);
        ASSERT_EQ(time->oGrowthMode, GrowthMode::Normal);
    }
    std::string SaveSlotZero() {
        saver->SaveToSaveSlot(0);
        Frames(1);
        return Text(slots->l_oSaveSlots[0].GetPersistantFilePath());
    }
};

TEST_F(RoundTripTest, AMonthOldTreeWithWeedsAndWaterReadsBackIdentically) {
    time->ResetTime();
    time->oGrowthMode = GrowthMode::Normal;
    for (int day = 0; day < kDays; ++day) GrowOneDay();
    ASSERT_GT(Branches().size(), 3u);
    ASSERT_GE(Branches().front()->NodeCount(), SaveLoadTree::kYoungTreeNodes);
    ASSERT_GT(weeds->LiveWeeds().size(), 0u);
    ASSERT_LT(water->CurrentWaterLevel(), 1.0f);
    ASSERT_GT(water->CurrentWaterLevel(), 0.0f);
    scene->time().timeScale = 0.0f; // nothing may grow between the save and the next one
    const std::string first = SaveSlotZero();

    Open(false);
    scene->time().timeScale = 0.0f;
    Frames(1); // start-up opens slot 0
    EXPECT_FLOAT_EQ(saver->LastOfflineSeconds(), 0.0f);
    clock.AdvanceSeconds(90);
    const std::string second = SaveSlotZero();

    auto count = [&](const std::string& a_sWhat) {
        size_t n = 0;
        for (size_t at = first.find(a_sWhat); at != std::string::npos; at = first.find(a_sWhat, at + 1)) ++n;
        return n;
    };
    EXPECT_GT(count("<Node>"), 100u);
    EXPECT_EQ(count("<WeedSlot>"), weeds->LiveWeeds().size());
    EXPECT_NE(first, second);
    // Line by line, so a difference is reported as the line it is in rather than as a diff of
    // megabytes.
    const std::vector<float> anglesBefore = WeedAngles(first);
    const std::vector<float> anglesAfter = WeedAngles(second);
    ASSERT_EQ(anglesBefore.size(), 3 * weeds->LiveWeeds().size());
    ASSERT_EQ(anglesBefore.size(), anglesAfter.size());
    for (size_t i = 0; i < anglesBefore.size(); ++i) EXPECT_NEAR(anglesBefore[i], anglesAfter[i], 1e-3f) << i;
    const std::vector<std::string> a =
        engine::SplitLines(std::regex_replace(WithoutTimesOfWriting(first), kWeedRotation, "<WeedRotation/>"));
    const std::vector<std::string> b =
        engine::SplitLines(std::regex_replace(WithoutTimesOfWriting(second), kWeedRotation, "<WeedRotation/>"));
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        std::string context;
        for (size_t j = i >= 8 ? i - 8 : 0; j <= i; ++j) context += a[j] + "\n";
        ASSERT_EQ(a[i], b[i]) << "line " << i + 1 << " after\n" << context;
    }
}

} // namespace
