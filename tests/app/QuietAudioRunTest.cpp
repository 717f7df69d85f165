// The real game on a machine without a usable sound device: ALSA's own error lines stay out of the
// terminal and the game says once, in its own words, that it plays silently.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

int CountLines(const std::string& text, const std::string& part) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
    return n;
}

TEST(QuietAudioRun, NoSoundDeviceIsOneLineOfOurs) {
    const fs::path data = fs::temp_directory_path() / ("verdane_quiet_audio_" + std::to_string(::getpid()));
    const fs::path log = data.string() + ".log";
    fs::remove_all(data);
    // ALSA forced onto a device that does not exist is what a machine without a card looks like to
    // it, wherever the test runs.
    const std::string cmd = "SDL_AUDIODRIVER=alsa AUDIODEV=verdane_no_such_device SDL_VIDEODRIVER=offscreen " +
                            std::string(VERDANE_BINARY_DIR) + "/verdane --frames 2 --dt 0.0333 --window 320x240 --data-dir " +
                            data.string() + " 2> " + log.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(CountLines(text, "ALSA lib"), 0) << text;
    EXPECT_EQ(CountLines(text, "[Audio]"), 1) << text;
    EXPECT_NE(text.find("playing silently"), std::string::npos) << text;
    fs::remove_all(data);
    fs::remove(log);
}

} // namespace
