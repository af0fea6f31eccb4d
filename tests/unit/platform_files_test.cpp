#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "png_bytes.h"

namespace {

// Each test gets a fresh directory under the system's temporary folder, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/driftfang-XXXXXX");
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        dir = pattern;
    }
    void TearDown() override
    {
        for (const std::string& file : written) std::remove(file.c_str());
        rmdir(dir.c_str());
    }
    std::string path(const char* name)
    {
        written.push_back(dir + "/" + name);
        return written.back();
    }
    std::string writeBytes(const char* name, const std::vector<unsigned char>& bytes)
    {
        const std::string file = path(name);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file;
    }
    static std::vector<unsigned char> readBytes(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A 4 x 3 picture with a different colour and alpha in every pixel.
    std::string writeTestPng(const char* name)
    {
        Image image = GenImageColor(4, 3, BLANK);
        for (int i = 0; i < 12; ++i) {
            static_cast<Color*>(image.data)[i] = Color{(unsigned char)(20 * i), (unsigned char)(255 - i), 7,
                                                       (unsigned char)(i * 23)};
        }
        const std::string file = path(name);
        EXPECT_TRUE(ExportImage(image, file.c_str()));
        UnloadImage(image);
        return file;
    }

    std::string dir;
    std::vector<std::string> written;
};

// The one warning line a failure must leave on standard error.
void expectOneWarning(const std::string& captured)
{
    EXPECT_EQ(0u, captured.find("driftfang: ")) << captured;
    EXPECT_EQ(1, std::count(captured.begin(), captured.end(), '\n')) << captured;
}

void expectEmptyImage(const Image& image)
{
    EXPECT_EQ(nullptr, image.data);
    EXPECT_EQ(0, image.width);
    EXPECT_EQ(0, image.height);
    EXPECT_EQ(0, image.mipmaps);
    EXPECT_EQ(0, image.format);
}

TEST_F(FilesTest, ExportedPngLoadsBackExactlyAsRgba)
{
    const std::string file = writeTestPng("picture.png");
    const Image image = LoadImage(file.c_str());
    ASSERT_NE(nullptr, image.data);
    EXPECT_EQ(4, image.width);
    EXPECT_EQ(3, image.height);
    EXPECT_EQ(1, image.mipmaps);
    EXPECT_EQ(PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, image.format);
    const Color* pixels = static_cast<const Color*>(image.data);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(20 * i, pixels[i].r);
        EXPECT_EQ(255 - i, pixels[i].g);
        EXPECT_EQ(7, pixels[i].b);
        EXPECT_EQ(i * 23, pixels[i].a);
    }
    UnloadImage(image);

    const Texture2D texture = LoadTexture(file.c_str());
    ASSERT_NE(0u, texture.id);
    EXPECT_EQ(4, texture.width);
    EXPECT_EQ(3, texture.height);
    EXPECT_EQ(20 * 11, headless::texturePixels(texture.id)[11].r);
    UnloadTexture(texture);
}

TEST_F(FilesTest, PngWithoutAlphaLoadsOpaqueRgba)
{
    const std::string file = writeBytes("rgb.png", pngbytes::file(2, 1, 2, 8, {0, 10, 20, 30, 40, 50, 60}));

    Image image = LoadImage(file.c_str());
    ASSERT_NE(nullptr, image.data);
    EXPECT_EQ(PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, image.format);
    const Color* pixels = static_cast<const Color*>(image.data);
    EXPECT_EQ(40, pixels[1].r);
    EXPECT_EQ(60, pixels[1].b);
    EXPECT_EQ(255, pixels[1].a);
    void* const before = image.data;
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    EXPECT_EQ(before, image.data);
    UnloadImage(image);
}

TEST_F(FilesTest, BrokenOrMissingPicturesGiveEmptyResourcesAndAWarning)
{
    const std::vector<unsigned char> png = readBytes(writeTestPng("whole.png"));
    ASSERT_GT(png.size(), 60u);
    std::vector<unsigned char> noise(300);
    unsigned seed = 7;
    for (unsigned char& b : noise) b = (unsigned char)((seed = seed * 1103515245u + 12345u) >> 16);
    struct Case {
        const char* name;
        std::string file;
    };
    const Case CASES[] = {
        {"truncated", writeBytes("cut.png", std::vector<unsigned char>(png.begin(), png.begin() + png.size() / 2))},
        {"header only", writeBytes("header.png", std::vector<unsigned char>(png.begin(), png.begin() + 8))},
        {"random bytes", writeBytes("noise.png", noise)},
        {"empty file", writeBytes("empty.png", {})},
        {"missing", dir + "/no-such-file.png"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        const Image image = LoadImage(c.file.c_str());
        expectOneWarning(testing::internal::GetCapturedStderr());
        expectEmptyImage(image);
        UnloadImage(image);  // harmless

        testing::internal::CaptureStderr();
        const Texture2D texture = LoadTexture(c.file.c_str());
        expectOneWarning(testing::internal::GetCapturedStderr());
        EXPECT_EQ(0u, texture.id);
        EXPECT_EQ(0, texture.width);
        EXPECT_EQ(0, texture.height);

        testing::internal::CaptureStderr();
        const Font font = LoadFont(c.file.c_str());
        expectOneWarning(testing::internal::GetCapturedStderr());
        EXPECT_EQ(0, font.charsCount);
        EXPECT_EQ(0u, font.texture.id);
        UnloadFont(font);
    }
}

TEST_F(FilesTest, OnePixelPictureLoadsButMakesNoFont)
{
    Image dot = GenImageColor(1, 1, Color{9, 8, 7, 255});
    const std::string file = path("dot.png");
    ASSERT_TRUE(ExportImage(dot, file.c_str()));
    UnloadImage(dot);

    const Image image = LoadImage(file.c_str());
    ASSERT_NE(nullptr, image.data);
    EXPECT_EQ(1, image.width);
    EXPECT_EQ(1, image.height);
    EXPECT_EQ(9, static_cast<const Color*>(image.data)[0].r);
    UnloadImage(image);

    testing::internal::CaptureStderr();
    const Font font = LoadFont(file.c_str());
    expectOneWarning(testing::internal::GetCapturedStderr());
    EXPECT_EQ(0, font.baseSize);
    EXPECT_EQ(0u, font.texture.id);
    UnloadFont(font);
}

TEST_F(FilesTest, FontFileParsesLikeItsImage)
{
    Image sheet = GenImageColor(8, 9, MAGENTA);
    ImageDrawRectangle(&sheet, 1, 1, 3, 3, WHITE);
    ImageDrawRectangle(&sheet, 5, 1, 2, 3, Color{0, 0, 0, 0});  // transparent glyph cells are fine
    ImageDrawRectangle(&sheet, 1, 5, 4, 3, WHITE);
    const std::string file = path("font.png");
    ASSERT_TRUE(ExportImage(sheet, file.c_str()));
    UnloadImage(sheet);

    const Font font = LoadFont(file.c_str());
    ASSERT_EQ(3, font.charsCount);
    EXPECT_EQ(3, font.baseSize);
    EXPECT_FLOAT_EQ(5.0f, font.recs[1].x);
    EXPECT_FLOAT_EQ(2.0f, font.recs[1].width);
    EXPECT_FLOAT_EQ(5.0f, font.recs[2].y);
    EXPECT_FLOAT_EQ(13.0f, MeasureTextEx(font, "!\"", 6.0f, 1.0f).x);
    UnloadFont(font);
}

TEST_F(FilesTest, ExportFailsCleanly)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ExportImage(Image{}, path("nothing.png").c_str()));
    expectOneWarning(testing::internal::GetCapturedStderr());

    const Image image = GenImageColor(2, 2, WHITE);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ExportImage(image, (dir + "/no-such-dir/out.png").c_str()));
    expectOneWarning(testing::internal::GetCapturedStderr());
    UnloadImage(image);
}

}  // namespace
