// The generated pictures, fonts and sounds in the build folder, held to the layouts the game
// draws them with, and the generator held to giving the same bytes on every run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/asset_files.h"
#include "platform/backend.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// The kind decides which checker the first test hands a row to, and so which fields matter: the
// size and frame fields for checkPicture, fontBaseSize for checkFont. A sound row gives just its
// path, so its numbers stay zero.
enum AssetKind { PICTURE, FONT, SOUND };

// What a picture must be. Width and height ranges (equal bounds for an exact size); frames of
// frameW x frameH laid from x = 0; distinct: no two frames alike (animations, the eight chunks);
// clearBorder: nothing on the outer pixels (soft sprites that are scaled and rotated).
struct AssetLayout {
    // Relative to the working directory, as are "gfx", "sfx" and "./assetgen" below, so the tests
    // have to run in the build folder. It is also compared as text with folder + "/" + name and
    // must have that form.
    const char* path;
    AssetKind kind;
    int minWidth, maxWidth, minHeight, maxHeight;
    // With frames at 0 there is no grid: checkPicture looks at the size range and a minimum of
    // drawn pixels, and ignores distinct and clearBorder. Otherwise frame f starts at x = f *
    // frameWidth and uses the top frameHeight rows.
    int frameWidth, frameHeight, frames;
    bool distinct;
    bool clearBorder;
    int fontBaseSize;
};

// The first test compares this table both ways with the folders, so a new asset without a row
// fails just as a missing file does.
constexpr AssetLayout LAYOUTS[] = {
    {SHIP_FILE, PICTURE, 256, 256, 128, 128, 256, 128, 1, false, false, 0},
    {WRECK_FILE, PICTURE, 256, 256, 128, 128, 256, 128, 1, false, false, 0},
    {CAPE_FILE, PICTURE, 16, 64, 16, 64, 16, 16, 1, false, false, 0},
    {CAPTAIN_FILE, PICTURE, 32, 32, 16, 16, 16, 16, 2, true, false, 0},
    {OAR_FILE, PICTURE, 64, 64, 32, 32, 32, 32, 2, true, false, 0},
    {SPRITES_FILE, PICTURE, 16, 256, 16, 16, 16, 16, 1, false, false, 0},
    {PUMPKIN_FILE, PICTURE, 32, 32, 32, 32, 32, 32, 1, false, true, 0},
    {PUMPKIN_ALT_FILE, PICTURE, 32, 32, 32, 32, 32, 32, 1, false, true, 0},
    {CANDY_FILE, PICTURE, 32, 32, 32, 32, 32, 32, 1, false, true, 0},
    {CHUNKS_FILE, PICTURE, 512, 512, 64, 64, 64, 64, 8, true, true, 0},
    {DUST_FILE, PICTURE, 32, 32, 64, 64, 32, 64, 1, false, true, 0},
    {SMOKE_FILE, PICTURE, 32, 32, 32, 32, 32, 32, 1, false, true, 0},
    {AURA_FILE, PICTURE, 64, 64, 64, 64, 64, 64, 1, false, true, 0},
    {DESERT_FILE, PICTURE, 256, 256, 64, 64, 256, 64, 1, false, false, 0},
    {DESERT2_FILE, PICTURE, 256, 256, 64, 64, 256, 64, 1, false, false, 0},
    {PANEL_FILE, PICTURE, 64, 64, 32, 32, 64, 32, 1, false, false, 0},
    {SPARKLE_FILE, PICTURE, 256, 256, 256, 256, 256, 256, 1, false, true, 0},
    {EMOJI_FILE, PICTURE, 256, 256, 64, 64, 64, 64, 4, true, false, 0},
    // Drawn at (130, 340): centred in the 1200-wide window and clear of the bottom bar at y 560.
    {SUBTITLE_FILE, PICTURE, 100, 940, 40, 220, 0, 0, 0, false, false, 0},
    // Drawn at (10, 10) and (220, 10), before the numbers at x 90 and x 300.
    {SKULL_FILE, PICTURE, 8, 80, 8, 80, 0, 0, 0, false, false, 0},
    {CANDY_ICON_FILE, PICTURE, 8, 80, 8, 80, 0, 0, 0, false, false, 0},
    // Laid 32 pixels apart.
    {PUMPKIN_ICON_FILE, PICTURE, 8, 32, 8, 40, 0, 0, 0, false, false, 0},
    // The window's icon, the 64 x 64 desktop icon.
    {ICON_FILE, PICTURE, 64, 64, 64, 64, 64, 64, 1, false, true, 0},
    {BUBBLE_FONT_FILE, FONT, 0, 0, 0, 0, 0, 0, 0, false, false, 16},
    // The HUD prints three lines 15 pixels apart at twice this size.
    {SQUARE_FONT_FILE, FONT, 0, 0, 0, 0, 0, 0, 0, false, false, 7},
    {SOUND_FILES[0], SOUND, 0, 0, 0, 0, 0, 0, 0, false, false, 0},
    {SOUND_FILES[1], SOUND, 0, 0, 0, 0, 0, 0, 0, false, false, 0},
    {SOUND_FILES[2], SOUND, 0, 0, 0, 0, 0, 0, 0, false, false, 0},
    {SOUND_FILES[3], SOUND, 0, 0, 0, 0, 0, 0, 0, false, false, 0},
    {SOUND_FILES[4], SOUND, 0, 0, 0, 0, 0, 0, 0, false, false, 0},
    {SOUND_FILES[5], SOUND, 0, 0, 0, 0, 0, 0, 0, false, false, 0},
    {SOUND_FILES[6], SOUND, 0, 0, 0, 0, 0, 0, 0, false, false, 0},
    {SOUND_FILES[7], SOUND, 0, 0, 0, 0, 0, 0, 0, false, false, 0},
};

struct Pixels {
    std::vector<Color> colors;
    int width = 0;
    int height = 0;
    // Pixels lie row by row: (3, 2) in a picture 256 wide is element 515. The range is not
    // checked, so the coordinates must lie inside the picture.
    Color at(int x, int y) const { return colors[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// When no colors can be had, the result keeps width and height 0 and an empty vector; a test
// should assert the width before it indexes into the pixels.
Pixels readPixels(const char* path)
{
    Pixels p;
    Image image = LoadImage(path);
    Color* colors = LoadImageColors(image);
    if (colors != nullptr) {
        p.width = image.width;
        p.height = image.height;
        p.colors.assign(colors, colors + std::size_t(image.width) * std::size_t(image.height));
    }
    UnloadImageColors(colors);
    UnloadImage(image);
    return p;
}

// Alpha 128 and up counts as drawn, so the faint rim of a soft sprite does not. The rectangle must
// lie inside the picture.
int opaqueCount(const Pixels& p, int x0, int y0, int w, int h)
{
    int count = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) count += p.at(x, y).a >= 128 ? 1 : 0;
    }
    return count;
}

// Compares whole colors, alpha included, so two frames that differ in a single channel of one
// pixel are already distinct.
bool sameFrame(const Pixels& p, const AssetLayout& l, int a, int b)
{
    for (int y = 0; y < l.frameHeight; ++y) {
        for (int x = 0; x < l.frameWidth; ++x) {
            const Color ca = p.at(a * l.frameWidth + x, y), cb = p.at(b * l.frameWidth + x, y);
            if (std::memcmp(&ca, &cb, sizeof ca) != 0) return false;
        }
    }
    return true;
}

// An ASSERT that fails here returns from this function alone; the calling loop still goes on to
// the next row of the table.
void checkPicture(const AssetLayout& l)
{
    const Pixels p = readPixels(l.path);
    ASSERT_GT(p.width, 0) << "cannot read the picture";
    EXPECT_GE(p.width, l.minWidth);
    EXPECT_LE(p.width, l.maxWidth);
    EXPECT_GE(p.height, l.minHeight);
    EXPECT_LE(p.height, l.maxHeight);
    if (l.frames == 0) {
        EXPECT_GT(opaqueCount(p, 0, 0, p.width, p.height), 20) << "nothing drawn";
        return;
    }
    // These two are fatal because the loops below index up to these bounds: eight chunks of 64
    // need a width of 512.
    ASSERT_GE(p.width, l.frames * l.frameWidth);
    ASSERT_GE(p.height, l.frameHeight);
    for (int f = 0; f < l.frames; ++f) {
        EXPECT_GT(opaqueCount(p, f * l.frameWidth, 0, l.frameWidth, l.frameHeight), 20) << "frame " << f << " is empty";
        // With g below f each pair is compared once, and frame 0 with nothing. When distinct is
        // off the condition is false at once and the loop does not run.
        for (int g = 0; l.distinct && g < f; ++g) EXPECT_FALSE(sameFrame(p, l, f, g)) << "frames " << g << " and " << f;
        if (!l.clearBorder) continue;
        // The border must have alpha exactly 0, a stricter test than opaqueCount, which would let
        // anything below 128 pass.
        for (int i = 0; i < l.frameWidth; ++i) {
            EXPECT_EQ(p.at(f * l.frameWidth + i, 0).a, 0) << "frame " << f << " top edge, x " << i;
            EXPECT_EQ(p.at(f * l.frameWidth + i, l.frameHeight - 1).a, 0) << "frame " << f << " bottom edge, x " << i;
        }
        for (int i = 0; i < l.frameHeight; ++i) {
            EXPECT_EQ(p.at(f * l.frameWidth, i).a, 0) << "frame " << f << " left edge, y " << i;
            EXPECT_EQ(p.at(f * l.frameWidth + l.frameWidth - 1, i).a, 0) << "frame " << f << " right edge, y " << i;
        }
    }
}

// The font must hold the printable ASCII characters in order, 32 to 126, which makes 95; glyph i
// is then character 32 + i.
void checkFont(const AssetLayout& l)
{
    const Font font = LoadFont(l.path);
    ASSERT_EQ(font.charsCount, 95);
    EXPECT_EQ(font.baseSize, l.fontBaseSize);
    for (int i = 0; i < font.charsCount; ++i) {
        EXPECT_EQ(font.chars[i].value, 32 + i);
        EXPECT_GT(font.recs[i].width, 0.0f) << "glyph " << 32 + i;
        if (i == 0) continue;  // the space is meant to be empty
        const Image& glyph = font.chars[i].image;
        // Reads the glyph's data as an array of Color, which holds only while glyph images store
        // four bytes per pixel.
        const auto* colors = static_cast<const Color*>(glyph.data);
        int opaque = 0;
        for (int k = 0; k < glyph.width * glyph.height; ++k) opaque += colors[k].a == 255 ? 1 : 0;
        EXPECT_GT(opaque, 0) << "glyph '" << char(32 + i) << "' is blank";
    }
    UnloadFont(font);
}

// Bits per sample from the file's "fmt " chunk, or 0.
int bitsPerSample(const char* path)
{
    // A WAV file opens with 12 bytes of RIFF header; after them come chunks, each with a four-byte
    // name and a four-byte size before its data. A file that cannot be opened gives no bytes,
    // skips the loop and returns 0.
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        // The size is little-endian. The top byte is widened before the shift, since 128 or more
        // shifted left by 24 does not fit an int.
        const std::size_t size = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 |
                                 std::size_t(bytes[at + 7]) << 24;
        // The bit depth is the 16-bit value 14 bytes into the chunk's data, at offsets 22 and 23
        // from its name, hence the need for 24 bytes.
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && at + 24 <= bytes.size())
            return bytes[at + 22] | bytes[at + 23] << 8;
        // Chunks of odd size are followed by a pad byte: a size of 5 moves on by 14. Even an empty
        // chunk moves on by 8, so the loop ends.
        at += 8 + size + (size & 1);
    }
    return 0;
}

void checkSound(const AssetLayout& l)
{
    EXPECT_EQ(bitsPerSample(l.path), 16);
    backend::PcmSound pcm;
    ASSERT_TRUE(backend::decodeWav(l.path, &pcm));
    EXPECT_EQ(pcm.channels, 1u);
    EXPECT_TRUE(pcm.sampleRate == 44100u || pcm.sampleRate == 22050u) << pcm.sampleRate;
    // The bounds below come to 1764 and 28665 frames at 44100 Hz.
    const float seconds = float(pcm.frames) / float(pcm.sampleRate);
    EXPECT_GE(seconds, 0.04f);
    EXPECT_LE(seconds, 0.65f);
    int peak = 0;
    // Widened to int before abs, so a sample of -32768 becomes 32768 and fails the clipping check.
    // Indexing samples by frame relies on the single channel expected above.
    for (unsigned i = 0; i < pcm.frames; ++i) peak = std::max(peak, std::abs(int(pcm.samples[i])));
    EXPECT_GT(peak, 16384) << "quieter than -6 dBFS";
    EXPECT_LT(peak, 32767) << "clipped";
    // Faded in and out, so starting and stopping it does not click.
    EXPECT_LT(std::abs(int(pcm.samples[0])), 1000);
    EXPECT_LT(std::abs(int(pcm.samples[pcm.frames - 1])), 1000);
    backend::freePcm(&pcm);
}

// Gives bare names, without going into subfolders. The set sorts them, so the order in which the
// folder is read cannot affect a comparison.
std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The process id keeps test runs going on at the same time apart, and the tag keeps apart the
// folders of one run. An old folder of the same name is emptied first, so leftovers cannot pass
// for new output.
fs::path freshTempFolder(const char* tag)
{
    const fs::path folder = fs::temp_directory_path() / ("driftfang-assets-" + std::to_string(getpid()) + "-" + tag);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The shell splits the arguments at spaces. The result is the status from std::system, not the
// plain exit code, so callers should only compare it with 0; a program that cannot be started
// gives nonzero too.
int runAssetgen(const std::string& arguments)
{
    const std::string command = "./assetgen " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

// A file that cannot be opened gives an empty vector, the same as an empty file, so equality alone
// does not prove that a file exists.
std::vector<char> fileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// First opaque row in a column, from the top: the dune's ridge.
int ridgeRow(const Pixels& p, int x)
{
    // Unlike opaqueCount, this takes any alpha above 0. A column with nothing in it gives the
    // picture's height.
    for (int y = 0; y < p.height; ++y) {
        if (p.at(x, y).a != 0) return y;
    }
    return p.height;
}

}  // namespace

TEST(GeneratedAssets, EveryFileHasTheLayoutTheGameDrawsItWith)
{
    std::set<std::string> expected;
    for (const AssetLayout& layout : LAYOUTS) {
        SCOPED_TRACE(layout.path);
        expected.insert(layout.path);
        ASSERT_TRUE(fs::exists(layout.path));
        switch (layout.kind) {
        case PICTURE: checkPicture(layout); break;
        case FONT: checkFont(layout); break;
        case SOUND: checkSound(layout); break;
        }
    }
    // The reverse direction: files the table does not know show up here.
    std::set<std::string> found;
    for (const char* folder : {"gfx", "sfx"}) {
        for (const std::string& name : filesIn(folder)) found.insert(std::string(folder) + "/" + name);
    }
    EXPECT_EQ(found, expected);
}

// The game paints the cape (160, 55) and the captain (170, 58) under the hull, and stands the
// picture's bottom row on the ground.
TEST(GeneratedAssets, HullLeavesTheCaptainClearAndReachesTheGround)
{
    const Pixels hull = readPixels(SHIP_FILE);
    ASSERT_EQ(hull.width, 256);
    // The 26 columns from 160 to 185 span the cape's left edge and the captain's right edge, 170 +
    // 16. Rows 52 to 67 take in the top ten rows of the captain.
    EXPECT_EQ(opaqueCount(hull, 160, 52, 26, 16), 0) << "the hull covers the captain's head or the cape";
    // More than 104 of the 208 pixels must be opaque.
    EXPECT_GT(opaqueCount(hull, 160, 72, 26, 8), 26 * 8 / 2) << "no bulwark in front of the captain's legs";
    int lowest = 0;
    for (int y = 0; y < hull.height; ++y) {
        if (opaqueCount(hull, 0, y, hull.width, 1) > 0) lowest = y;
    }
    EXPECT_GE(lowest, 108) << "the ship would float above its ground point";
}

TEST(GeneratedAssets, DesertLayersTileAcrossAndCoverBelowTheirRidge)
{
    for (const char* path : {DESERT_FILE, DESERT2_FILE}) {
        SCOPED_TRACE(path);
        const Pixels desert = readPixels(path);
        ASSERT_EQ(desert.width, 256);
        // Column 255 of one tile stands next to column 0 of the following one, so these two ridge
        // heights have to meet.
        EXPECT_LE(std::abs(ridgeRow(desert, 0) - ridgeRow(desert, 255)), 2) << "the ridge jumps where the tiles meet";
        EXPECT_EQ(opaqueCount(desert, 0, 0, 256, 1), 0) << "the layer behind must show above the ridge";
        EXPECT_EQ(opaqueCount(desert, 0, 63, 256, 1), 256) << "holes would show the layer behind";
        for (int x = 0; x < 256; ++x) {
            const int ridge = ridgeRow(desert, x);
            // With the ridge at row 20, all 44 pixels from there down must be opaque, the ridge
            // pixel included.
            EXPECT_EQ(opaqueCount(desert, x, ridge, 1, 64 - ridge), 64 - ridge) << "column " << x;
        }
    }
}

TEST(GeneratedAssets, PanelPatternCoversTheWholeTile)
{
    const Pixels panel = readPixels(PANEL_FILE);
    ASSERT_EQ(panel.width, 64);
    for (const Color& c : panel.colors) ASSERT_EQ(c.a, 255);
}

TEST(GeneratedAssets, TwoRunsWriteTheSameBytes)
{
    const fs::path first = freshTempFolder("a");
    const fs::path second = freshTempFolder("b");
    ASSERT_EQ(runAssetgen(first.string()), 0);
    ASSERT_EQ(runAssetgen(second.string()), 0);
    for (const char* folder : {"gfx", "sfx"}) {
        const std::set<std::string> names = filesIn(first / folder);
        EXPECT_EQ(names, filesIn(second / folder));
        // Without this, two runs that wrote nothing would count as equal.
        EXPECT_FALSE(names.empty());
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(folder) + "/" + name);
            const std::vector<char> a = fileBytes(first / folder / name);
            EXPECT_FALSE(a.empty());
            EXPECT_TRUE(a == fileBytes(second / folder / name));
        }
    }
    fs::remove_all(first);
    fs::remove_all(second);
}

TEST(GeneratedAssets, ContactSheetIsWrittenAndBadUsageRefused)
{
    const fs::path folder = freshTempFolder("sheet");
    const fs::path sheet = folder / "sheet.png";
    ASSERT_EQ(runAssetgen("--contact-sheet " + sheet.string()), 0);
    const Pixels p = readPixels(sheet.string().c_str());
    EXPECT_GE(p.width, 1200) << "the screens are shown at full size";
    EXPECT_FALSE(fs::exists(folder / "gfx")) << "only the sheet was asked for";
    // The successful run above matters here: it shows that the program starts, so a nonzero status
    // now means the arguments were refused.
    EXPECT_NE(runAssetgen(""), 0);
    EXPECT_NE(runAssetgen("--contact-sheet"), 0);
    EXPECT_NE(runAssetgen(folder.string() + " --bogus"), 0);
    fs::remove_all(folder);
}

// The desktop icons are the heavy shot's jack-o'-lantern: its own pixels at 32, repeated pixel for
// pixel at the larger sizes, averaged down at 16; the window shows the 64 x 64 one.
TEST(GeneratedAssets, IconsAreTheJackOLanternAtEverySize)
{
    const fs::path folder = freshTempFolder("icons");
    ASSERT_EQ(runAssetgen("--icons " + folder.string()), 0);
    EXPECT_FALSE(fs::exists(folder / "gfx")) << "only the icons were asked for";
    const Pixels art = readPixels(PUMPKIN_ALT_FILE);
    ASSERT_EQ(art.width, 32);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        SCOPED_TRACE(name);
        const fs::path path = folder / name / "apps" / "driftfang.png";
        const Pixels icon = readPixels(path.string().c_str());
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // Taken by size 16 alone, where each icon pixel stands for a 2 x 2 block of the art.
        if (size < art.width) {
            int wrongCover = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    // Compares alpha only, with the division rounding down: three opaque pixels
                    // and a clear one give 765 / 4 = 191.
                    const int cover = art.at(2 * x, 2 * y).a + art.at(2 * x + 1, 2 * y).a + art.at(2 * x, 2 * y + 1).a +
                                      art.at(2 * x + 1, 2 * y + 1).a;
                    wrongCover += icon.at(x, y).a != cover / 4;
                }
            }
            EXPECT_EQ(wrongCover, 0) << "each pixel covers as much as the four it stands for";
            EXPECT_GT(opaqueCount(icon, 0, 0, size, size), size * size / 3);
            continue;
        }
        int differing = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Finds the source pixel by integer division. At 64 each one appears twice; at 48
                // columns 0 to 5 read source columns 0, 0, 1, 2, 2, 3.
                const Color a = icon.at(x, y), b = art.at(x * art.width / size, y * art.height / size);
                differing += std::memcmp(&a, &b, sizeof a) != 0;
            }
        }
        EXPECT_EQ(differing, 0);
    }
    EXPECT_TRUE(fileBytes(folder / "64x64" / "apps" / "driftfang.png") == fileBytes(ICON_FILE));
    EXPECT_NE(runAssetgen("--icons"), 0);
    fs::remove_all(folder);
}
