// Runs the real game offscreen with the grow script and checks what the last frame shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "ScreenshotRegions.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"

using namespace screenshot_test;

// Other checkouts on the machine may run the same test at the same time.
static std::string TempPath(const std::string& a_sName) {
    return (std::filesystem::temp_directory_path() / (a_sName + "_" + std::to_string(::getpid()))).string();
}

TEST(GrowScreenshot, ShowsThePotCentredWithAGrownTreeOnTheBackground) {
    const std::string out = TempPath("verdane_grow_test") + ".png";
    std::filesystem::remove(out);
    // A data folder of its own: the run must not touch the developer's saves.
    const std::string data = TempPath("verdane_grow_test_data");
    std::filesystem::remove_all(data);
    const std::string cmd = std::string("cd ") + VERDANE_SOURCE_DIR + "/tests/app && SDL_VIDEODRIVER=offscreen " +
                            VERDANE_BINARY_DIR + "/verdane --frames 150 --dt 0.0333 --script grow.txt --data-dir " +
                            data + " --screenshot " + out;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    engine::Texture img;
    ASSERT_TRUE(engine::PngFile::Read(out, img));
    ASSERT_EQ(img.width(), 1280);
    ASSERT_EQ(img.height(), 720);

    // The interface's bands (tool bar at the bottom, name, age and menu at the top) are left out.
    const int hudBottom = 130, hudTop = img.height() - 120;
    Region pot, soil;
    int bright = 0;
    for (int y = hudBottom; y < hudTop; ++y)
        for (int x = 0; x < img.width(); ++x) {
            engine::Color32 c = img.GetPixel(x, y);
            int l = Luma(c);
            if (l > 170) ++bright;
            if ((c.b - c.r) * 4 > c.b && l < 190) pot.Add(x, y); // glazed blue-grey pot
            if (c.r > c.b + 20 && l < 150) soil.Add(x, y);        // brown earth and bark
        }
    Region leaves = Crown(img, hudBottom, hudTop);
    const int total = img.width() * (hudTop - hudBottom);
    EXPECT_GT(bright, total / 4) << "the light gradient background fills much of the frame";
    ASSERT_GT(pot.count, total / 50) << "the pot is visible";
    ASSERT_GT(soil.count, total / 50) << "the soil is visible";
    EXPECT_NEAR(pot.centreX(), img.width() / 2.0, img.width() * 0.03) << "the pot stands in the middle";
    EXPECT_NEAR(soil.centreX(), img.width() / 2.0, img.width() * 0.03);
    // A two-day tree in the view that leaves room above a seedling for it to grow into: its largest
    // leaf cluster is about 1900 pixels (the same every run, the seed fixes the tree).
    ASSERT_GT(leaves.count, 1500) << "fast growth grew a crown that reads at this zoom";
    EXPECT_GT(leaves.minY, soil.meanY()) << "the crown stands above the soil";
    EXPECT_GT(leaves.maxY, img.height() / 2) << "and reaches the middle of the view";
    std::printf("pot x %d..%d y %d..%d, soil y %d..%d, crown %d px x %d..%d y %d..%d\n", pot.minX, pot.maxX, pot.minY,
                pot.maxY, soil.minY, soil.maxY, leaves.count, leaves.minX, leaves.maxX, leaves.minY, leaves.maxY);
    EXPECT_NEAR((leaves.minX + leaves.maxX) * 0.5, img.width() / 2.0, img.width() * 0.08) << "the tree is the subject";
}

TEST(GrowScreenshot, ABadScriptLineStopsTheRunWithItsNumber) {
    const std::string script = TempPath("verdane_bad_script") + ".txt";
    {
        FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("# fine\n2 key-down f\n3 wiggle 4\n", f);
        std::fclose(f);
    }
    const std::string log = script + ".log";
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ") + VERDANE_BINARY_DIR +
                            "/verdane --headless --frames 5 --script " + script + " 2> " + log;
    int rc = std::system(cmd.c_str());
    EXPECT_NE(rc, 0);
    FILE* f = std::fopen(log.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[512] = {};
    size_t n = std::fread(buf, 1, sizeof(buf) - 1, f);
    std::fclose(f);
    EXPECT_NE(std::string(buf, n).find("line 3"), std::string::npos) << buf;
}
