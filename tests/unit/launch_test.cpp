// Start-up help: the seed from DRIFTFANG_SEED, the line about missing asset folders, and the
// window icon, on the headless backend.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "game_fixture.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/launch.h"

namespace {

namespace fs = std::filesystem;

int lineCount(const std::string& text)
{
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// Runs the folder check in a fresh folder holding the given subfolders; returns what it printed.
struct FolderCase {
    bool gfx;
    bool sfx;
    bool linePrinted;
};

std::string folderCheckIn(const FolderCase& c, fs::path& folder, bool& printed)
{
    folder = fs::temp_directory_path() / ("driftfang-launch-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (c.gfx) fs::create_directory(folder / "gfx");
    if (c.sfx) fs::create_directory(folder / "sfx");
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    testing::internal::CaptureStderr();
    printed = warnIfAssetFoldersMissing();
    std::string said = testing::internal::GetCapturedStderr();
    fs::current_path(previous);
    fs::remove_all(folder);
    return said;
}

TEST(AssetFolderLine, OnlyWhenNeitherFolderIsThere)
{
    const FolderCase cases[] = {
        {false, false, true},
        {true, false, false},
        {false, true, false},
        {true, true, false},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(std::string("gfx ") + (c.gfx ? "present" : "absent") + ", sfx " + (c.sfx ? "present" : "absent"));
        fs::path folder;
        bool printed = false;
        const std::string said = folderCheckIn(c, folder, printed);
        EXPECT_EQ(c.linePrinted, printed);
        EXPECT_EQ(c.linePrinted ? 1 : 0, lineCount(said)) << said;
        if (!c.linePrinted) continue;
        EXPECT_NE(said.find("no gfx/ or sfx/ folder in " + folder.string() + " (the working directory)"),
                  std::string::npos)
            << said;
    }
}

// The test program sits in the build folder, next to gfx/, so the line leads back there.
TEST(AssetFolderLine, PointsBackToTheBinarysFolderWhenItHoldsTheAssets)
{
    const std::string binaryFolder = fs::read_symlink("/proc/self/exe").parent_path().string();
    ASSERT_TRUE(fs::is_directory(binaryFolder + "/gfx"));
    fs::path folder;
    bool printed = false;
    const std::string said = folderCheckIn(FolderCase{false, false, true}, folder, printed);
    EXPECT_NE(said.find("cd \"" + binaryFolder + "\" && ./driftfang"), std::string::npos) << said;
}

// After seedFromEnvironment, the next draws show which seed the stream runs from.
struct SeedCase {
    const char* value;
    bool accepted;  // false: one warning and the stream carries on as it was
};

TEST(SeedFromEnvironment, AWholeNumberSeedsTheStreamAnythingElseIsReported)
{
    const SeedCase cases[] = {
        {"415", true},    {"0", true}, {"4294967295", true}, {"4294967296", false},           {"-1", false},
        {"12abc", false}, {"", false}, {" 7", false},        {"99999999999999999999", false},
    };
    for (const SeedCase& c : cases) {
        SCOPED_TRACE(std::string("DRIFTFANG_SEED=\"") + c.value + "\"");
        SetRandomSeed(7);
        int expected[5];
        if (c.accepted) SetRandomSeed(static_cast<unsigned>(std::strtoull(c.value, nullptr, 10)));
        for (int& v : expected) v = GetRandomValue(0, 1000000);
        SetRandomSeed(7);
        setenv("DRIFTFANG_SEED", c.value, 1);
        testing::internal::CaptureStderr();
        seedFromEnvironment();
        const std::string said = testing::internal::GetCapturedStderr();
        unsetenv("DRIFTFANG_SEED");
        for (int v : expected) EXPECT_EQ(v, GetRandomValue(0, 1000000));
        EXPECT_EQ(c.accepted ? 0 : 1, lineCount(said)) << said;
    }
}

TEST(SeedFromEnvironment, UnsetLeavesTheStreamAlone)
{
    unsetenv("DRIFTFANG_SEED");
    SetRandomSeed(9);
    const int first = GetRandomValue(0, 1000000);
    SetRandomSeed(9);
    seedFromEnvironment();
    EXPECT_EQ(first, GetRandomValue(0, 1000000));
}

TEST(WindowIcon, IsTheIconPicture)
{
    ensureGameAssets();
    showWindowIcon();
    const Image file = LoadImage("gfx/icon.png");
    const Image icon = headless::windowIconImage();
    ASSERT_NE(file.data, nullptr);
    ASSERT_NE(icon.data, nullptr);
    EXPECT_EQ(64, icon.width);
    EXPECT_EQ(64, icon.height);
    ASSERT_EQ(file.width, icon.width);
    ASSERT_EQ(file.height, icon.height);
    EXPECT_EQ(0, std::memcmp(file.data, icon.data, static_cast<size_t>(file.width) * file.height * 4));
    UnloadImage(file);
}

// As with raylib: only RGBA8 pictures become the icon; an empty image (a file that could not be
// read) changes nothing, so a broken icon file never takes the icon away.
TEST(WindowIcon, OnlyRgbaPicturesReplaceIt)
{
    ensureGameAssets();
    Image red = GenImageColor(8, 8, Color{255, 0, 0, 255});
    SetWindowIcon(red);
    ASSERT_EQ(8, headless::windowIconImage().width);

    SetWindowIcon(Image{});
    EXPECT_EQ(8, headless::windowIconImage().width);

    unsigned char grey[16 * 16] = {};
    testing::internal::CaptureStderr();
    SetWindowIcon(Image{grey, 16, 16, 1, PIXELFORMAT_UNCOMPRESSED_GRAYSCALE});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(8, headless::windowIconImage().width);
    EXPECT_EQ(1, lineCount(said)) << said;

    const Color* pixels = static_cast<const Color*>(headless::windowIconImage().data);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(255, pixels[63].r);
    EXPECT_EQ(0, pixels[63].g);
    UnloadImage(red);
}

}  // namespace
