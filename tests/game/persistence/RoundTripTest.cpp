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
    // Weeds spawn turned by whole degrees, and that is what is written, not angles read back from
    // their rotation (which drift in the last digit from one save and load to the next).
    static const std::regex wholeDegrees(R"(<WeedRotation>\s*<x>0</x>\s*<y>[0-9]+</y>\s*<z>0</z>\s*</WeedRotation>)");
    EXPECT_EQ(static_cast<size_t>(std::distance(std::sregex_iterator(first.begin(), first.end(), wholeDegrees),
                                                std::sregex_iterator())),
              weeds->LiveWeeds().size());
    EXPECT_NE(first, second);
    // Line by line, so a difference is reported as the line it is in rather than as a diff of
    // megabytes. Weed angles too must come back exactly as they were written.
    const std::vector<std::string> a = engine::SplitLines(WithoutTimesOfWriting(first));
    const std::vector<std::string> b = engine::SplitLines(WithoutTimesOfWriting(second));
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        std::string context;
        for (size_t j = i >= 8 ? i - 8 : 0; j <= i; ++j) context += a[j] + "\n";
        ASSERT_EQ(a[i], b[i]) << "line " << i + 1 << " after\n" << context;
    }
}

} // namespace
