// Where the executable finds its content: the flag first, then beside it (a build tree), then the
// installed share folder; a folder without the game's content is never taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/ContentRoot.h"

namespace {

namespace fs = std::filesystem;
using VerdaneApp::ContentRoot;

class ContentRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("verdane_content_root_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "prefix/bin");
        fs::create_directories(root_ / "build");
    }
    void TearDown() override { fs::remove_all(root_); }
    void MakeContent(const fs::path& dir) {
        fs::create_directories(dir / "scene");
        std::ofstream(dir / ContentRoot::kMarker) << "{}";
    }
    fs::path root_;
};

TEST_F(ContentRootTest, FlagThenBesideTheExecutableThenInstalled) {
    std::string error;
    MakeContent(root_ / "prefix/share/verdane");
    // Installed: <prefix>/bin/verdane reads <prefix>/share/verdane, named without the "..".
    EXPECT_EQ(ContentRoot::Find("", (root_ / "prefix/bin").string(), error), (root_ / "prefix/share/verdane").string());
    // A content folder beside the executable wins over an installed one.
    MakeContent(root_ / "prefix/bin/content");
    EXPECT_EQ(ContentRoot::Find("", (root_ / "prefix/bin").string(), error), (root_ / "prefix/bin/content").string());
    // The flag wins over both.
    MakeContent(root_ / "mine");
    EXPECT_EQ(ContentRoot::Find((root_ / "mine").string(), (root_ / "prefix/bin").string(), error), (root_ / "mine").string());
}

TEST_F(ContentRootTest, FoldersWithoutContentAreRefusedWithWhereItLooked) {
    std::string error;
    // A folder that merely exists is not content: the flag naming it is an error, not a fallback.
    fs::create_directories(root_ / "empty");
    MakeContent(root_ / "prefix/share/verdane");
    EXPECT_FALSE(ContentRoot::Find((root_ / "empty").string(), (root_ / "prefix/bin").string(), error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;

    fs::create_directories(root_ / "build/content"); // a dangling or empty content folder
    EXPECT_FALSE(ContentRoot::Find("", (root_ / "build").string(), error));
    EXPECT_NE(error.find((root_ / "build/content").string()), std::string::npos) << error;
    EXPECT_NE(error.find("--content-dir"), std::string::npos) << error;

    EXPECT_FALSE(ContentRoot::Find("", std::nullopt, error));
}

} // namespace
