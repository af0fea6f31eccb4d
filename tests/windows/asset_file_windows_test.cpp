// The asset reader on Windows keeps the promises of the POSIX one: only a regular file no larger
// than its cap is read, and a device is never opened, whatever name a player gives a file. Built
// into the Windows unit tests only, and run under wine.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/asset_file.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

class WindowsFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("driftfang-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        ASSERT_TRUE(fs::create_directories(dir));
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(dir, error);
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

// What a player may put under an asset's name, or name instead of a file.
struct OddName {
    const char* what;
    const char* name;  // in the test's folder, or as it stands when it starts with a backslash
    const char* reason;
};

constexpr OddName ODD_NAMES[] = {
    {"a directory", "folder.png", "not a regular file (a directory)"},
    {"the NUL device", "NUL", "not a regular file (a device name)"},
    {"the console, with an extension, in a folder", "con.png", "not a regular file (a device name)"},
    {"a serial port, a space before the dot", "COM1 .wav", "not a regular file (a device name)"},
    {"a device by its full name", "\\\\.\\NUL", "not a regular file (a device name)"},
    {"a named pipe", "\\\\.\\pipe\\driftfang", "not a regular file (a device name)"},
    {"an empty file", "empty.png", "the file is empty"},
    {"a file over the cap", "huge.png", "the file is larger than the 16 MiB allowed"},
    {"a missing file", "missing.png", "cannot open it (No such file or directory"},
};

TEST_F(WindowsFilesTest, RefusesWhatIsNotASmallRegularFile)
{
    fs::create_directory(dir / "folder.png");
    std::ofstream(dir / "empty.png", std::ios::binary).flush();
    std::ofstream(dir / "huge.png", std::ios::binary).flush();
    fs::resize_file(dir / "huge.png", assetfile::PICTURE_FILE_CAP + 1);
    for (const OddName& odd : ODD_NAMES) {
        SCOPED_TRACE(odd.what);
        const std::string file = odd.name[0] == '\\' ? odd.name : path(odd.name);
        assetfile::Bytes bytes{};
        const char* reason = assetfile::read(file.c_str(), assetfile::PICTURE_FILE_CAP, &bytes);
        ASSERT_NE(nullptr, reason);
        EXPECT_EQ(0u, std::string(reason).find(odd.reason)) << reason;
        EXPECT_EQ(nullptr, bytes.data);
        EXPECT_EQ(0u, bytes.size);
    }
}

// Device names count only as the whole last part of a path, up to its first dot.
TEST_F(WindowsFilesTest, ReadsRegularFilesWhoseNamesOnlyLookLikeDevices)
{
    const std::vector<unsigned char> content = {'\r', '\n', 0x1A, 0, '\n', 0xFF};
    for (const char* name : {"console.png", "nul_ship.png", "COM10.wav", "aux"}) {
        SCOPED_TRACE(name);
        const std::string file = path(name == std::string("aux") ? "auxiliary" : name);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(content.data()), 6);
        assetfile::Bytes bytes{};
        ASSERT_EQ(nullptr, assetfile::read(file.c_str(), assetfile::SOUND_FILE_CAP, &bytes));
        // Read as bytes: a text-mode read would turn \r\n into \n and stop at the 0x1A.
        EXPECT_EQ(content, std::vector<unsigned char>(bytes.data, bytes.data + bytes.size));
        assetfile::release(&bytes);
    }
}

// A file at exactly the cap is read whole; a byte more is refused (the table above).
TEST_F(WindowsFilesTest, ReadsAFileOfExactlyTheCap)
{
    const std::string file = path("at-cap.wav");
    std::ofstream(file, std::ios::binary).flush();
    fs::resize_file(file, 4096);
    assetfile::Bytes bytes{};
    ASSERT_EQ(nullptr, assetfile::read(file.c_str(), 4096, &bytes));
    EXPECT_EQ(4096u, bytes.size);
    assetfile::release(&bytes);
}

// ExportImage writes bytes, not text: a PNG is full of \n and \r\n sequences.
TEST_F(WindowsFilesTest, ExportedPictureLoadsBackUnchanged)
{
    Image image = GenImageColor(16, 9, BLANK);
    for (int i = 0; i < 16 * 9; ++i) {
        static_cast<Color*>(image.data)[i] = Color{(unsigned char)(i * 13), (unsigned char)(10 + (i % 4)),
                                                   (unsigned char)(i % 2 ? 13 : 10), 255};
    }
    const std::string file = path("round-trip.png");
    ASSERT_TRUE(ExportImage(image, file.c_str()));
    Image loaded = LoadImage(file.c_str());
    ASSERT_EQ(16, loaded.width);
    ASSERT_EQ(9, loaded.height);
    EXPECT_EQ(0, std::memcmp(image.data, loaded.data, 16 * 9 * 4));
    UnloadImage(loaded);
    UnloadImage(image);
}

TEST_F(WindowsFilesTest, ExportRefusesADeviceName)
{
    Image image = GenImageColor(2, 2, Color{230, 41, 55, 255});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ExportImage(image, path("NUL.png").c_str()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, said.find("a device name, not a file")) << said;
    UnloadImage(image);
}

}  // namespace
