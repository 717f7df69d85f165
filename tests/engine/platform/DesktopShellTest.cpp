// Programs started with an argument vector: nothing of an argument reaches a shell; and where the
// pictures go when the desktop says little or nothing.
#include "engine/platform/ChildProcess.h"
#include "engine/platform/DesktopShell.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ChildProcess, ArgumentsArriveAsTheyAreWithoutAShell) {
    // Each of these would be changed or run by a shell: the semicolon, both command substitutions,
    // the quotes and the star. The comparison below needs them back byte for byte.
    const std::string tricky = "a; touch /tmp/verdane-never $(echo no) `id` \"q\" 'p' *";
    std::optional<std::string> out = ChildProcess::Capture({"printf", "%s|%s", tricky, "second arg"});
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, tricky + "|second arg");
    EXPECT_FALSE(ChildProcess::Capture({"/no/such/program"}).has_value());
    EXPECT_FALSE(ChildProcess::Capture({"false"}).has_value()) << "a failing program gives nothing";
}

TEST(ChildProcess, OutputComesLineByLineAndTheExitCodeAtTheEnd) {
    ChildProcess child;
    // The doubled backslashes hand printf the two characters \n, which it turns into line breaks
    // itself.
    ASSERT_TRUE(child.Start({"printf", "one\\ntwo\\nthree"}, true));
    EXPECT_EQ(child.Wait(), 0);
    // Read after the program has ended, so its output must outlive it.
    std::vector<std::string> lines = child.ReadLines();
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"})) << "the unfinished line waits for its break";
    ChildProcess sleeper;
    // Thirty seconds far outlasts the test, so the program cannot end by itself between these
    // checks.
    ASSERT_TRUE(sleeper.Start({"sleep", "30"}, false));
    EXPECT_TRUE(sleeper.Running());
    sleeper.Stop();
    EXPECT_FALSE(sleeper.Running());
    EXPECT_EQ(sleeper.ExitCode(), -1) << "ended by a signal";
}

TEST(XdgDesktopShell, PicturesFolderFallsBackToTheHomePictures) {
    struct Case {
        const char* tool;
        const char* home;
        const char* expect;
    };
    // An answer is used only if it is an absolute path other than home, with its line break cut
    // off. With no answer and no home there is nothing to build on, and the result is empty.
    const Case cases[] = {
        {"/home/ana/Bilder\n", "/home/ana", "/home/ana/Bilder"},
        {"/home/ana/\n", "/home/ana", "/home/ana/Pictures"}, // not configured: the tool answers home
        {"", "/home/ana", "/home/ana/Pictures"},             // no tool
        {"relative/path", "/home/ana", "/home/ana/Pictures"},
        {"", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(XdgDesktopShell::ChoosePicturesFolder(c.tool, c.home), c.expect) << c.tool;
    XdgDesktopShell shell;
    EXPECT_FALSE(shell.SetClipboardText("#verdane")) << "no clipboard handed in";
    EXPECT_FALSE(shell.OpenWithSystem("--help")) << "an option for the opener is no path";
}

} // namespace
} // namespace engine
