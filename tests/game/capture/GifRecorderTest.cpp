// The GIF recorder through its tween: playback lasts as long as the recording at any frame rate,
// and a tween that ends at once leaves no file.
#include "CaptureFixture.h"

#include "capture/GifRecorder.h"
#include "core/tweens/AnimEffect.h"
#include "core/tweens/AnimEngine.h"
#include "core/tweens/GifAnim.h"
#include "engine/gif/GifReader.h"

namespace {

using capture_test::CaptureFixture;

class GifRecorderTest : public CaptureFixture {
protected:
    void SetUp() override {
        CaptureFixture::SetUp();
        engine::SceneObject* o = scene->CreateObject("GifRecorder");
        o->SetActive(false);
        o->AddComponent<engine::Camera>();
        recorder = o->AddComponent<TarnwickCore::GifRecorder>();
        recorder->iSupersample = 1;
        recorder->bWaitForWorker = true; // frames here come far faster than real time
        recorder->dimensions = {48, 32};
        tween = o->AddComponent<TarnwickCore::AnimEngine>();
        tween->playOnAwake = false;
        o->AddComponent<TarnwickCore::GifAnim>();
        o->SetActive(true);
        recorder->onSaved = [this](const std::string& path) { saved.push_back(path); };
    }
    // Records a tween of the given length at a frame rate and returns what was written.
    std::optional<engine::GifFile> Record(float seconds, float fps) {
        tween->timeSeconds = seconds;
        tween->Restart();
        const int frames = static_cast<int>(std::ceil(seconds * fps)) + 2;
        Frames(frames, 1.0f / fps);
        recorder->FinishWriting();
        if (saved.empty() || saved.back().empty()) return std::nullopt;
        return engine::ReadGifFile(saved.back());
    }

    TarnwickCore::GifRecorder* recorder = nullptr;
    TarnwickCore::AnimEngine* tween = nullptr;
    std::vector<std::string> saved;
};

TEST_F(GifRecorderTest, PlaybackLastsAsLongAsTheRecordingAtAnyFrameRate) {
    struct Case {
        float fps;
        int frames; // one once 66 ms have passed: every 2nd frame at 30 fps, 4th at 60, 3rd at 40, each at 15
    };
    for (const Case c : {Case{30, 30}, Case{60, 30}, Case{40, 27}, Case{15, 30}}) {
        saved.clear();
        std::optional<engine::GifFile> gif = Record(2.0f, c.fps);
        ASSERT_TRUE(gif.has_value()) << c.fps << " fps";
        EXPECT_EQ(gif->version, "GIF89a");
        EXPECT_EQ(gif->width, 48);
        EXPECT_EQ(gif->loopCount, 0);
        EXPECT_NEAR(static_cast<int>(gif->frames.size()), c.frames, 1) << c.fps << " fps";
        int total = 0;
        for (int d : gif->delays) total += d;
        // Two seconds, give or take the one frame that opens or closes the recording.
        EXPECT_NEAR(total, 200, 8) << c.fps << " fps: playback matches the recording";
        for (size_t i = 1; i < gif->delays.size(); ++i) EXPECT_GE(gif->delays[i], 6) << c.fps << " fps, frame " << i;
        EXPECT_FALSE(recorder->IsRecording());
        clock.AdvanceSeconds(1); // the next file gets a name of its own
    }
}

TEST_F(GifRecorderTest, ATweenThatEndsAtItsFirstChangeLeavesNoFile) {
    tween->timeSeconds = 0.01f;
    tween->Restart();
    Frame(0.1f); // the first value is already the end: start and stop in one call
    EXPECT_FALSE(recorder->IsRecording());
    Frames(3, 0.1f);
    recorder->FinishWriting();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], "");
    for (const std::string& f : FilesIn("")) EXPECT_EQ(f.find(".gif"), std::string::npos) << f;
}

TEST_F(GifRecorderTest, TwoRecordingsInOneSecondGetTwoFiles) {
    ASSERT_TRUE(Record(0.3f, 30).has_value());
    ASSERT_TRUE(Record(0.3f, 30).has_value());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0], root + "/Gif20260101_120000.gif");
    EXPECT_EQ(saved[1], root + "/Gif20260101_120000_2.gif");
}

} // namespace
