// The GIF writer against giflib's own reader: what a viewer needs (header, palettes, loop, delays,
// frame count), pictures that survive quantisation, and files that never appear empty or in place
// of another.
#include "engine/gif/GifEncoder.h"
#include "engine/gif/GifWriterThread.h"
#include "engine/platform/NewFile.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Owns a folder of its own and deletes it with everything inside when it goes out of scope. The
// tests declare it before any encoder or writer, so it is destroyed last, after they have let go
// of their files.
class TempFolder {
public:
    TempFolder() {
        // This must be a writable array, not a pointer to a literal: mkdtemp replaces the X
        // characters in place with a unique name.
        char name[] = "/tmp/verdane-gif-XXXXXX";
        path_ = ::mkdtemp(name);
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Every entry, hidden temporaries included.
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(path_)) out.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to make the list
        // comparable.
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string path_;
};

// A soft vertical gradient with a green disc and a dark bar: the kinds of area a garden frame has.
GifImage GardenLikeImage(int w, int h, int shift = 0) {
    // Rows run bottom up, so y = 0 is the lowest row and the bar lies in the top quarter. The
    // shift moves only the disc sideways, which makes the frames of an animation differ while
    // their size stays the same.
    GifImage img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
            const float t = static_cast<float>(y) / h;
            int r = static_cast<int>(170 + 60 * t), g = static_cast<int>(205 + 30 * t), b = static_cast<int>(180 + 20 * t);
            const int dx = x - w / 2 - shift, dy = y - h / 2;
            // Comparing squared distances avoids a root; the radius is a quarter of the height, 20
            // pixels for a height of 80. The remainders below vary red over 60 to 99 and green
            // over 120 to 179, so the disc has many close colours for the palette to reduce.
            if (dx * dx + dy * dy < (h / 4) * (h / 4)) {
                r = 60 + (x * 7 + y * 3) % 40;
                g = 120 + (x * 5 + y * 11) % 60;
                b = 40;
            }
            // Drawn after the disc, so the bar covers it where the two overlap.
            if (y > h * 3 / 4 && x > w / 3 && x < w * 2 / 3) r = g = b = 70;
            p[0] = static_cast<uint8_t>(r);
            p[1] = static_cast<uint8_t>(g);
            p[2] = static_cast<uint8_t>(b);
            p[3] = 255;
        }
    return img;
}

// Owns the giflib handle and decodes the whole file at once. gif is null when opening or decoding
// failed, so check it before reading anything through it.
struct ReadGif {
    GifFileType* gif = nullptr;
    explicit ReadGif(const std::string& path) {
        int code = 0;
        gif = DGifOpenFileName(path.c_str(), &code);
        if (gif && DGifSlurp(gif) != GIF_OK) Close();
    }
    ~ReadGif() { Close(); }
    // May run twice, from the constructor after a failed decode and again from the destructor;
    // setting gif to null keeps the handle from being closed a second time.
    void Close() {
        int code = 0;
        if (gif) DGifCloseFile(gif, &code);
        gif = nullptr;
    }
};

// giflib keeps an extension as a run of blocks, so the 11-byte name is followed by its data in the
// next block, which is why the loop stops one short of the end. The data is a 1 and then the
// repeat count as two bytes, low byte first; a count of 0 means forever.
bool HasLoopForever(const SavedImage& first) {
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& name = first.ExtensionBlocks[i];
        const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
        if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
            std::memcmp(name.Bytes, "NETSCAPE2.0", 11) == 0)
            return data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
    }
    return false;
}

TEST(GifEncoder, DelayIsHundredthsRoundedHalfToEven) {
    // Exact halves go to the even neighbour: 65 ms is 6.5 and becomes 6, 75 ms is 7.5 and becomes
    // 8, and both 15 and 25 become 2. Negative delays become 0.
    const std::pair<int, int> cases[] = {{66, 7}, {70, 7}, {65, 6}, {75, 8}, {15, 2}, {25, 2}, {5, 0}, {0, 0}, {-20, 0}, {1000, 100}};
    for (auto [ms, cs] : cases) EXPECT_EQ(GifEncoder::ToCentiseconds(ms), cs) << ms << " ms";
}

TEST(GifEncoder, WrittenFileReadsBackAsALoopingGif89aWithItsFramesAndDelays) {
    TempFolder dir;
    GifEncoder enc;
    ASSERT_TRUE(enc.Open(dir / "anim.gif"));
    enc.SetDelay(66);
    ASSERT_TRUE(enc.AddFrame(GardenLikeImage(120, 80, 0)));
    // SetDelay takes milliseconds, but this argument is in hundredths of a second and applies to
    // this frame alone; the third frame is back at 66 ms, rounded to 7.
    ASSERT_TRUE(enc.AddFrame(GardenLikeImage(120, 80, 10), 12));
    ASSERT_TRUE(enc.AddFrame(GardenLikeImage(120, 80, 20)));
    // Refusing the frame does not spoil the file: it still finishes below, with the three good
    // frames.
    EXPECT_FALSE(enc.AddFrame(GardenLikeImage(60, 40))) << "a frame of another size";
    ASSERT_EQ(enc.Finish(), dir / "anim.gif");

    std::ifstream raw(dir / "anim.gif", std::ios::binary);
    char header[6];
    raw.read(header, 6);
    EXPECT_EQ(std::string(header, 6), "GIF89a");

    ReadGif r(dir / "anim.gif");
    ASSERT_NE(r.gif, nullptr);
    EXPECT_EQ(r.gif->SWidth, 120);
    EXPECT_EQ(r.gif->SHeight, 80);
    ASSERT_NE(r.gif->SColorMap, nullptr);
    EXPECT_EQ(r.gif->SColorMap->ColorCount, 256);
    ASSERT_EQ(r.gif->ImageCount, 3);
    EXPECT_TRUE(HasLoopForever(r.gif->SavedImages[0]));
    const int delays[] = {7, 12, 7};
    for (int i = 0; i < 3; ++i) {
        GraphicsControlBlock gcb{};
        // The delay sits in a graphics control block in front of each image; the call fails if a
        // frame was written without one.
        ASSERT_EQ(DGifSavedExtensionToGCB(r.gif, i, &gcb), GIF_OK);
        EXPECT_EQ(gcb.DelayTime, delays[i]) << "frame " << i;
        // The first frame uses the global palette; later frames bring their own.
        EXPECT_EQ(r.gif->SavedImages[i].ImageDesc.ColorMap != nullptr, i > 0) << "frame " << i;
    }
}

// Dithering trades each pixel's exact colour for a grain, so the picture is compared in 4x4 blocks,
// where the grain averages out.
TEST(GifEncoder, QuantisedPixelsStayCloseToTheFrameAndRowsKeepTheirOrder) {
    TempFolder dir;
    GifImage img = GardenLikeImage(160, 100, 5);
    GifEncoder enc;
    ASSERT_TRUE(enc.Open(dir / "q.gif"));
    ASSERT_TRUE(enc.AddFrame(img));
    ASSERT_FALSE(enc.Finish().empty());
    ReadGif r(dir / "q.gif");
    ASSERT_NE(r.gif, nullptr);
    const SavedImage& frame = r.gif->SavedImages[0];
    const ColorMapObject* map = r.gif->SColorMap;
    double total = 0;
    int worst = 0, blocks = 0;
    // Only whole blocks are compared. 160 by 100 divides evenly into 40 * 25 = 1000 blocks, so no
    // pixel is left out.
    for (int by = 0; by + 4 <= img.height; by += 4)
        for (int bx = 0; bx + 4 <= img.width; bx += 4, ++blocks) {
            int err = 0;
            for (int c = 0; c < 3; ++c) {
                int written = 0, source = 0;
                for (int y = by; y < by + 4; ++y)
                    for (int x = bx; x < bx + 4; ++x) {
                        // RasterBits holds palette indices, not colours. The file has a single
                        // frame, which uses the global palette.
                        const GifColorType g = map->Colors[frame.RasterBits[y * img.width + x]];
                        written += c == 0 ? g.Red : c == 1 ? g.Green : g.Blue;
                        // GIF rows run top down; the source rows bottom up.
                        source += img.rgba[(static_cast<size_t>(img.height - 1 - y) * img.width + x) * 4 + c];
                    }
                // Sixteen pixels per block, so this is the difference of the block averages in one
                // channel; err adds up all three channels.
                err += std::abs(written - source) / 16;
            }
            total += err;
            worst = std::max(worst, err);
        }
    // The limits apply to the sum of three channels: on average below 6, about 2 per channel, and
    // no single block at 40 or more. Flipped rows would put the bar at the wrong end and break the
    // second limit.
    EXPECT_LT(total / blocks, 6.0);
    EXPECT_LT(worst, 40);
}

TEST(GifEncoder, NoFrameMeansNoFileAndNoLeftovers) {
    TempFolder dir;
    {
        GifEncoder enc;
        ASSERT_TRUE(enc.Open(dir / "empty.gif"));
        // An empty path is how Finish says that no file was made.
        EXPECT_EQ(enc.Finish(), "");
    }
    {
        // The scope ends before the folder is listed, so the destructor has already run and must
        // have removed what it had begun, even though a frame was added.
        GifEncoder abandoned; // destroyed while open
        ASSERT_TRUE(abandoned.Open(dir / "abandoned.gif"));
        ASSERT_TRUE(abandoned.AddFrame(GardenLikeImage(20, 20)));
    }
    EXPECT_TRUE(dir.Entries().empty());
}

TEST(GifEncoder, FinishedFileNeverReplacesOneOfTheSameName) {
    TempFolder dir;
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // encoder looks at the folder.
    std::ofstream(dir / "Gif20260101_120000.gif") << "earlier capture";
    std::ofstream(dir / "Gif20260101_120000_2.gif") << "another";
    GifEncoder enc;
    ASSERT_TRUE(enc.Open(dir / "Gif20260101_120000.gif"));
    ASSERT_TRUE(enc.AddFrame(GardenLikeImage(20, 20)));
    // The plain name and _2 are both taken, so the number moves on to 3. Callers must use the
    // returned path, not the one they passed to Open.
    EXPECT_EQ(enc.Finish(), dir / "Gif20260101_120000_3.gif");
    std::ifstream first(dir / "Gif20260101_120000.gif");
    std::string text;
    std::getline(first, text);
    EXPECT_EQ(text, "earlier capture");
    // Two earlier files and the new one: no temporary is left beside them.
    EXPECT_EQ(dir.Entries().size(), 3u);
}

TEST(NewFile, NumberedFormsGoBeforeTheExtension) {
    // Number 1 means the plain name, so numbering becomes visible from 2. A dot in a folder name
    // or at the start of the file name does not begin an extension.
    EXPECT_EQ(NewFile::Numbered("/a/Shot.png", 1), "/a/Shot.png");
    EXPECT_EQ(NewFile::Numbered("/a/Shot.png", 2), "/a/Shot_2.png");
    EXPECT_EQ(NewFile::Numbered("/a.b/Shot", 3), "/a.b/Shot_3");
    EXPECT_EQ(NewFile::Numbered("/a/.hidden", 2), "/a/.hidden_2");
}

TEST(GifWriterThread, WorkerEncodesQueuedFramesAndReportsTheFile) {
    TempFolder dir;
    GifWriterThread writer;
    GifWriteSettings settings;
    settings.downsample = 2;
    // Far above the five frames pushed, so a slow worker cannot bring the queue to its limit and
    // have a push refused.
    settings.maxQueued = 64;
    ASSERT_TRUE(writer.Start(dir / "w.gif", settings));
    EXPECT_FALSE(writer.Start(dir / "other.gif", settings)) << "one file at a time";
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(writer.Push(GardenLikeImage(80, 60, i * 4), 5 + i));
    // The order matters: Finish stops new frames but lets the queued ones be written, Wait blocks
    // until the worker is done, and only then is the result sure to be there.
    writer.Finish();
    EXPECT_FALSE(writer.Push(GardenLikeImage(80, 60))) << "frames after finishing are refused";
    writer.Wait();
    std::optional<GifWriteResult> result = writer.TakeResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->path, dir / "w.gif");
    EXPECT_EQ(result->frames, 5);
    EXPECT_FALSE(writer.TakeResult().has_value()) << "reported once";
    ReadGif r(dir / "w.gif");
    ASSERT_NE(r.gif, nullptr);
    EXPECT_EQ(r.gif->SWidth, 40) << "averaged down by 2";
    EXPECT_EQ(r.gif->ImageCount, 5);
    GraphicsControlBlock gcb{};
    ASSERT_EQ(DGifSavedExtensionToGCB(r.gif, 4, &gcb), GIF_OK);
    // The last frame was pushed with a delay of 5 + 4 = 9, so each frame kept its own delay on the
    // way through the queue.
    EXPECT_EQ(gcb.DelayTime, 9);
}

TEST(GifWriterThread, DownsampleAveragesBlocks) {
    GifImage img;
    img.width = 4;
    img.height = 2;
    img.rgba = {0, 0, 0, 255, 100, 10, 0, 255, 200, 0, 0, 255, 200, 0, 0, 255,
                50, 30, 0, 255, 50, 0, 0, 255, 0, 0, 0, 255, 1, 0, 0, 255};
    // Each 2x2 block becomes one pixel: the left one averages the first two pixels of both rows,
    // the right one the last two. Fractions are dropped, as the 100.25 below shows.
    GifImage half = GifWriterThread::Downsample(img, 2);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.rgba[0], 50); // (0 + 100 + 50 + 50) / 4
    EXPECT_EQ(half.rgba[1], 10); // (0 + 10 + 30 + 0) / 4
    EXPECT_EQ(half.rgba[4], 100); // (200 + 200 + 0 + 1) / 4 = 100.25
}

} // namespace
} // namespace engine
