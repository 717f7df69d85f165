// The developer control that swaps the species: the tree is saved in the new species and its slot
// reopened two seconds later.
#include "TreeWorld.h"
#include "core/logging/DebugTools.h"

using namespace Verdane;

namespace {

class SpeciesSwapTest : public ::testing::Test, public persistence_test::TreeWorld {};

TEST_F(SpeciesSwapTest, SavesTheLastSlotThenReopensItTwoSecondsLater) {
    ASSERT_EQ(settings->iLastSaveSlot, 0);
    const std::string path = slots->l_oSaveSlots[0].GetPersistantFilePath();
    TarnwickCore::DebugTools::SetInternalLog("");
    types->SetType("Oak");
    types->TestSwapType();
    EXPECT_TRUE(saver->bQueuedSave);
    EXPECT_EQ(saver->iQueuedSaveSlot, 0);
    Frames(1, 0.25f);
    EXPECT_NE(Text(path).find("<TreeType>Oak</TreeType>"), std::string::npos) << "written at the end of the frame";

    types->SetType("Willow"); // only a reopened document can bring the oak back
    Frames(6, 0.25f);
    EXPECT_EQ(types->CurrentTreeType(), "Willow") << "1.75 s";
    Frames(2, 0.25f);
    EXPECT_EQ(types->CurrentTreeType(), "Oak");
    EXPECT_FALSE(Branches().empty());
    const std::string& log = TarnwickCore::DebugTools::sInternalLog();
    EXPECT_NE(log.find("Reloading tree..."), std::string::npos);
    EXPECT_NE(log.find("Reloaded."), std::string::npos);
}

} // namespace
