/*
 * Checks the software image functions pixel by pixel: drawing one image onto another with
 * clipping, stretching, blending and tint, then plain fills, format conversion and copying pixels
 * out. The helpers compare colours with readable failure messages, and coordinateSheet paints each
 * pixel with its own position, so a canvas shows which source pixel landed where. Images own heap
 * pixels, so each test unloads the ones it fills.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace {

// Works only for tightly packed RGBA images and does not check bounds, so x and y must lie inside
// the image.
Color pixelAt(const Image& image, int x, int y) { return static_cast<const Color*>(image.data)[y * image.width + x]; }

std::string describe(Color c)
{
    // to_string turns the byte channels into numbers; streaming them directly would print
    // characters.
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// Has the signature EXPECT_PRED_FORMAT2 asks for: the source text of both arguments first, then
// their values. Expected comes first, and its text is left unnamed because it is not printed.
testing::AssertionResult colorsEqual(const char*, const char* actualText, Color expected, Color actual)
{
    if (expected.r == actual.r && expected.g == actual.g && expected.b == actual.b && expected.a == actual.a) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << actualText << " is " << describe(actual) << ", expected "
                                       << describe(expected);
}

// An opaque 8 x 3 sheet whose pixel (x, y) is (x, y, 200, 255), so every drawn pixel tells where it came from.
Image coordinateSheet()
{
    Image sheet = GenImageColor(8, 3, BLANK);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 8; ++x) {
            static_cast<Color*>(sheet.data)[y * 8 + x] = Color{(unsigned char)x, (unsigned char)y, 200, 255};
        }
    }
    return sheet;
}

// Each destination cell of a 4 x 3 canvas: ".." untouched, or the source column and row digits.
void expectCanvas(const Image& canvas, const char* const rows[3])
{
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << "canvas pixel " << x << "," << y);
            // Each cell is two characters, so "61" at x = 0 means that source pixel (6, 1) was
            // drawn there. One digit per coordinate is enough for the 8 x 3 sheet.
            const char* cell = rows[y] + 2 * x;
            const Color expected = cell[0] == '.' ? Color{1, 2, 3, 4}
                                                  : Color{(unsigned char)(cell[0] - '0'),
                                                          (unsigned char)(cell[1] - '0'), 200, 255};
            EXPECT_PRED_FORMAT2(colorsEqual, expected, pixelAt(canvas, x, y));
        }
    }
}

TEST(ImageDraw, ClipsOnEveryEdgeAndKeepsTheSourceOffset)
{
    struct Case {
        const char* name;
        Rectangle srcRec;
        Rectangle dstRec;
        const char* rows[3];
    };
    // Clipping the destination must move the source start by the same amount. In "sheet frame,
    // negative x" the source starts at column 4 and the target at x = -2, so columns 4 and 5 fall
    // off and column 6 lands at x = 0, giving "61". A source window that leaves the sheet behaves
    // differently: from x = -1 and 2 wide, only column 0 remains, and it fills both target pixels.
    const Case CASES[] = {
        {"inside", {0, 0, 2, 2}, {1, 0, 2, 2}, {"..0010..", "..0111..", "........"}},
        {"left overhang", {0, 0, 3, 2}, {-1, 0, 3, 2}, {"1020....", "1121....", "........"}},
        {"top overhang", {0, 0, 2, 3}, {0, -2, 2, 3}, {"0212....", "........", "........"}},
        {"right overhang", {0, 0, 3, 1}, {2, 1, 3, 1}, {"........", "....0010", "........"}},
        {"bottom overhang", {0, 0, 1, 3}, {3, 1, 1, 3}, {"........", "......00", "......01"}},
        {"sheet frame, negative x", {4, 1, 3, 2}, {-2, 0, 3, 2}, {"61......", "62......", "........"}},
        {"sheet frame, negative x and y", {4, 0, 4, 3}, {-1, -1, 4, 3}, {"516171..", "526272..", "........"}},
        {"larger than the canvas", {0, 0, 8, 3}, {0, 0, 8, 3}, {"00102030", "01112131", "02122232"}},
        {"fully right", {0, 0, 2, 2}, {4, 0, 2, 2}, {"........", "........", "........"}},
        {"fully left", {0, 0, 2, 2}, {-2, 0, 2, 2}, {"........", "........", "........"}},
        {"fully below", {0, 0, 2, 2}, {0, 3, 2, 2}, {"........", "........", "........"}},
        {"source past the sheet", {8, 0, 2, 2}, {0, 0, 2, 2}, {"........", "........", "........"}},
        // A source window partly off the sheet shrinks and is then stretched back to the destination size.
        {"source off the left, stretched", {-1, 2, 2, 1}, {0, 0, 2, 1}, {"0202....", "........", "........"}},
        {"source off the right, stretched", {7, 0, 2, 1}, {1, 2, 2, 1}, {"........", "........", "..7070.."}},
    };
    const Image sheet = coordinateSheet();
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        // A fresh canvas for each case, since leftovers of the previous one would look like drawn
        // pixels. Its colour cannot come from the sheet, where blue is 200.
        Image canvas = GenImageColor(4, 3, Color{1, 2, 3, 4});
        ImageDraw(&canvas, sheet, c.srcRec, c.dstRec, WHITE);
        expectCanvas(canvas, c.rows);
        UnloadImage(canvas);
    }
    UnloadImage(sheet);
}

TEST(ImageDraw, BlendsOverTransparentAndOpaquePixels)
{
    Image canvas = GenImageColor(2, 1, BLANK);
    // Pixel 0 stays transparent and pixel 1 is opaque blue, so one draw covers both kinds of
    // destination.
    static_cast<Color*>(canvas.data)[1] = Color{0, 0, 255, 255};
    const Image halfRed = GenImageColor(2, 1, Color{255, 0, 0, 128});
    ImageDraw(&canvas, halfRed, Rectangle{0, 0, 2, 1}, Rectangle{0, 0, 2, 1}, WHITE);
    // The source weight is alpha + 1 = 129 out of 256. Over a clear pixel that weight becomes the
    // new alpha and the red stays at 255.
    EXPECT_PRED_FORMAT2(colorsEqual, (Color{255, 0, 0, 129}), pixelAt(canvas, 0, 0));
    // Over opaque blue the red comes to 255 x 129 / 255 = 129, and the blue to 255 x 127 / 256 =
    // 126, rounded down.
    EXPECT_PRED_FORMAT2(colorsEqual, (Color{129, 0, 126, 255}), pixelAt(canvas, 1, 0));

    // A fully transparent source leaves the canvas exactly as it was.
    const Image clear = GenImageColor(2, 1, Color{99, 99, 99, 0});
    ImageDraw(&canvas, clear, Rectangle{0, 0, 2, 1}, Rectangle{0, 0, 2, 1}, WHITE);
    EXPECT_PRED_FORMAT2(colorsEqual, (Color{255, 0, 0, 129}), pixelAt(canvas, 0, 0));
    EXPECT_PRED_FORMAT2(colorsEqual, (Color{129, 0, 126, 255}), pixelAt(canvas, 1, 0));
    UnloadImage(canvas);
    UnloadImage(halfRed);
    UnloadImage(clear);
}

TEST(ImageDraw, SourceWithoutAlphaIsCopiedAndIgnoresTheTintColour)
{
    // On the heap and not a local array, because UnloadImage releases it at the end.
    unsigned char* rgb = static_cast<unsigned char*>(std::malloc(3));
    rgb[0] = 10;
    rgb[1] = 20;
    rgb[2] = 30;
    const Image source{rgb, 1, 1, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8};
    Image canvas = GenImageColor(1, 1, Color{200, 200, 200, 255});
    // An opaque tint takes the plain copy path: the three bytes arrive unchanged, with alpha
    // filled in as 255.
    ImageDraw(&canvas, source, Rectangle{0, 0, 1, 1}, Rectangle{0, 0, 1, 1}, Color{255, 0, 0, 255});
    EXPECT_PRED_FORMAT2(colorsEqual, (Color{10, 20, 30, 255}), pixelAt(canvas, 0, 0));

    // With a see-through tint the same source is blended, tint colour included.
    static_cast<Color*>(canvas.data)[0] = Color{200, 200, 200, 255};
    // The tint first turns the source into (10, 0, 0, 128). Blending then keeps 127/256 of the
    // canvas, so 200 becomes 99 in green and blue, and red gets about 5 more, which makes 104.
    ImageDraw(&canvas, source, Rectangle{0, 0, 1, 1}, Rectangle{0, 0, 1, 1}, Color{255, 0, 0, 128});
    EXPECT_PRED_FORMAT2(colorsEqual, (Color{104, 99, 99, 255}), pixelAt(canvas, 0, 0));
    UnloadImage(canvas);
    UnloadImage(source);
}

TEST(ImageDraw, EmptyImagesAreIgnored)
{
    const Image sheet = coordinateSheet();
    Image empty{};
    // Empty destination, empty source and null destination must each return without touching
    // memory.
    ImageDraw(&empty, sheet, Rectangle{0, 0, 2, 2}, Rectangle{0, 0, 2, 2}, WHITE);
    EXPECT_EQ(nullptr, empty.data);
    Image canvas = GenImageColor(1, 1, Color{1, 2, 3, 4});
    ImageDraw(&canvas, Image{}, Rectangle{0, 0, 1, 1}, Rectangle{0, 0, 1, 1}, WHITE);
    ImageDraw(nullptr, sheet, Rectangle{0, 0, 1, 1}, Rectangle{0, 0, 1, 1}, WHITE);
    EXPECT_PRED_FORMAT2(colorsEqual, (Color{1, 2, 3, 4}), pixelAt(canvas, 0, 0));
    UnloadImage(canvas);
    UnloadImage(sheet);
}

TEST(GenImageColor, FillsEveryPixelAndRejectsEmptySizes)
{
    const Image image = GenImageColor(3, 2, Color{5, 6, 7, 8});
    ASSERT_NE(nullptr, image.data);
    EXPECT_EQ(3, image.width);
    EXPECT_EQ(2, image.height);
    EXPECT_EQ(1, image.mipmaps);
    EXPECT_EQ(PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, image.format);
    for (int i = 0; i < 6; ++i) {
        EXPECT_PRED_FORMAT2(colorsEqual, (Color{5, 6, 7, 8}), pixelAt(image, i % 3, i / 3));
    }
    UnloadImage(image);

    // A size of zero or below gives an image without pixels, and LoadImageColors answers it with
    // null. There is nothing to unload here.
    for (const int size : {0, -4}) {
        const Image none = GenImageColor(size, 2, WHITE);
        EXPECT_EQ(nullptr, none.data);
        EXPECT_EQ(0, none.width);
        EXPECT_EQ(nullptr, LoadImageColors(none));
    }
}

TEST(ImageFormat, ExpandsGreyAndRgbToRgba)
{
    struct Case {
        int format;
        // Sized for the longest format in the table; the shorter ones leave the rest at zero, and
        // those bytes are not part of the pixel.
        unsigned char bytes[3];
        Color expected;
    };
    constexpr Case CASES[] = {
        {PIXELFORMAT_UNCOMPRESSED_GRAYSCALE, {77}, {77, 77, 77, 255}},
        {PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA, {77, 9}, {77, 77, 77, 9}},
        {PIXELFORMAT_UNCOMPRESSED_R8G8B8, {1, 2, 3}, {1, 2, 3, 255}},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.format);
        void* data = std::malloc(3);
        std::memcpy(data, c.bytes, 3);
        Image image{data, 1, 1, 1, c.format};
        // An RGBA pixel needs 4 bytes and the block has 3, so the conversion has to provide other
        // storage. Read image.data afterwards and not the old pointer.
        ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        EXPECT_EQ(PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, image.format);
        EXPECT_PRED_FORMAT2(colorsEqual, c.expected, pixelAt(image, 0, 0));
        UnloadImage(image);
    }
}

TEST(ImageFormat, RgbaToRgbaAndUnsupportedTargetsChangeNothing)
{
    Image image = GenImageColor(2, 2, Color{4, 3, 2, 1});
    // The same pointer afterwards shows that no new buffer was made, so pointers into the pixels
    // stay valid in these two cases.
    void* const before = image.data;
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    EXPECT_EQ(before, image.data);
    testing::internal::CaptureStderr();
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R5G6B5);
    // A target format that cannot be produced is reported on stderr, and the image keeps its
    // pixels and its format label, which must go on matching each other.
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("driftfang: "));
    EXPECT_EQ(before, image.data);
    EXPECT_EQ(PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, image.format);
    UnloadImage(image);
}

TEST(ImageDrawRectangle, OverwritesWithoutBlendingAndClips)
{
    Image canvas = GenImageColor(3, 3, Color{0, 0, 255, 255});
    // x runs from -1 to 1 and y from 1 to 5 before clipping. The alpha of 128 must be stored as it
    // is, not blended with the blue.
    ImageDrawRectangle(&canvas, -1, 1, 3, 5, Color{255, 0, 0, 128});  // covers columns 0-1, rows 1-2
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const bool covered = x <= 1 && y >= 1;
            const Color expected = covered ? Color{255, 0, 0, 128} : Color{0, 0, 255, 255};
            EXPECT_PRED_FORMAT2(colorsEqual, expected, pixelAt(canvas, x, y));
        }
    }
    // A rectangle wholly off the canvas and one with a negative width both draw nothing.
    ImageDrawRectangle(&canvas, 5, 5, 2, 2, WHITE);
    ImageDrawRectangle(&canvas, 0, 0, -2, 2, WHITE);
    EXPECT_PRED_FORMAT2(colorsEqual, (Color{0, 0, 255, 255}), pixelAt(canvas, 0, 0));
    UnloadImage(canvas);
}

TEST(ImageDrawPixel, OverwritesInsideAndIgnoresOutside)
{
    Image canvas = GenImageColor(2, 2, WHITE);
    // Alpha 0 is written like any other value; a blend would have left the white pixel alone.
    ImageDrawPixel(&canvas, 1, 0, Color{1, 2, 3, 0});
    // One step before the first index and one past the last, on each axis. Without a bounds check,
    // x = 2 in row 0 would hit pixel (0, 1), which is why that pixel is read back below.
    for (const int xy : {-1, 2}) {
        ImageDrawPixel(&canvas, xy, 0, BLACK);
        ImageDrawPixel(&canvas, 0, xy, BLACK);
    }
    EXPECT_PRED_FORMAT2(colorsEqual, (Color{1, 2, 3, 0}), pixelAt(canvas, 1, 0));
    EXPECT_PRED_FORMAT2(colorsEqual, WHITE, pixelAt(canvas, 0, 0));
    EXPECT_PRED_FORMAT2(colorsEqual, WHITE, pixelAt(canvas, 0, 1));
    EXPECT_PRED_FORMAT2(colorsEqual, WHITE, pixelAt(canvas, 1, 1));
    UnloadImage(canvas);
}

TEST(LoadImageColors, CopiesPixelsInRowOrder)
{
    const Image sheet = coordinateSheet();
    Color* colors = LoadImageColors(sheet);
    ASSERT_NE(nullptr, colors);
    // The colours are a separate buffer, so the caller frees them with UnloadImageColors in
    // addition to unloading the image.
    EXPECT_NE(sheet.data, static_cast<void*>(colors));
    // Index y x width + x: the last pixel, (7, 2), is at 2 x 8 + 7 = 23.
    EXPECT_PRED_FORMAT2(colorsEqual, (Color{7, 2, 200, 255}), colors[2 * 8 + 7]);
    EXPECT_PRED_FORMAT2(colorsEqual, (Color{3, 1, 200, 255}), colors[1 * 8 + 3]);
    UnloadImageColors(colors);
    UnloadImage(sheet);
}

}  // namespace
