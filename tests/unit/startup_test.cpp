// The asset catalogue as loaded at start-up: every variable holds the file its name promises.
#include <cstring>
#include <set>

#include "core/asset_files.h"
#include "core/assets.h"
#include "game_fixture.h"

namespace {

// Pairs a loaded global with the file it should hold. Pointers are used so that the table sees the
// globals as they are after loading, not as they were when the table was built.
struct TextureFile {
    const Texture2D* texture;
    const char* fileName;
};

// The ship textures are not listed here; EveryTextureIsASeparateLoad goes through their array. A
// texture added to the catalogue needs a row here to be compared with its file.
const TextureFile TEXTURES[] = {
    {&desertTexture, DESERT_FILE},
    {&desert2Texture, DESERT2_FILE},
    {&hullTexture, SHIP_FILE},
    {&dustTexture, DUST_FILE},
    {&auraTexture, AURA_FILE},
    {&capeTexture, CAPE_FILE},
    {&pumpkinTexture, PUMPKIN_FILE},
    {&pumpkinAltTexture, PUMPKIN_ALT_FILE},
    {&pumpkinIconTexture, PUMPKIN_ICON_FILE},
    {&skullTexture, SKULL_FILE},
    {&smokeTexture, SMOKE_FILE},
    {&emojiTexture, EMOJI_FILE},
    {&chunksTexture, CHUNKS_FILE},
    {&candyTexture, CANDY_FILE},
    {&candyIconTexture, CANDY_ICON_FILE},
    {&oarTexture, OAR_FILE},
    {&spritesTexture, SPRITES_FILE},
    {&sparkleTexture, SPARKLE_FILE},
    {&subtitleTexture, SUBTITLE_FILE},
    {&panelTexture, PANEL_FILE},
};

struct ImageFile {
    const Image* image;
    const char* fileName;
};

const ImageFile WORKING_IMAGES[] = {
    {&hullImage, SHIP_FILE}, {&wreckImage, WRECK_FILE},     {&capeImage, CAPE_FILE},
    {&oarImage, OAR_FILE},   {&captainImage, CAPTAIN_FILE},
};

bool samePixels(const void* pixels, const Image& file)
{
    // Compares four bytes per pixel, so both sides must be 8-bit RGBA, and pixels must be at least
    // as large as file: a 256 x 128 picture means 131072 bytes. A missing buffer on either side
    // counts as a mismatch.
    return pixels != nullptr && file.data != nullptr &&
           std::memcmp(pixels, file.data, static_cast<size_t>(file.width) * file.height * 4) == 0;
}

class Catalogue : public GameFixture {};

TEST_F(Catalogue, EveryTextureHoldsItsOwnFile)
{
    for (const TextureFile& t : TEXTURES) {
        SCOPED_TRACE(t.fileName);
        // Id 0 means the texture was never created, and then there are no pixels to look up.
        ASSERT_NE(t.texture->id, 0u);
        const Image file = LoadImage(t.fileName);
        EXPECT_EQ(t.texture->width, file.width);
        EXPECT_EQ(t.texture->height, file.height);
        EXPECT_TRUE(samePixels(headless::texturePixels(t.texture->id), file));
        UnloadImage(file);
    }
}

TEST_F(Catalogue, EveryTextureIsASeparateLoad)
{
    // A set drops duplicates: if two variables shared one texture, or two loads had failed with id
    // 0, it would hold fewer ids than there are variables. The expected size is the ship textures
    // plus the 20 rows of TEXTURES.
    std::set<unsigned int> ids;
    for (const Texture2D& ship : shipTextures) {
        EXPECT_EQ(ship.width, 256);
        EXPECT_EQ(ship.height, 128);
        ids.insert(ship.id);
    }
    for (const TextureFile& t : TEXTURES) ids.insert(t.texture->id);
    EXPECT_EQ(ids.size(), static_cast<size_t>(SHIP_TEXTURE_COUNT) + std::size(TEXTURES));
}

TEST_F(Catalogue, WorkingImagesAreRgbaCopiesOfTheirFiles)
{
    for (const ImageFile& w : WORKING_IMAGES) {
        SCOPED_TRACE(w.fileName);
        const Image file = LoadImage(w.fileName);
        // The format is checked first because samePixels assumes four bytes per pixel.
        EXPECT_EQ(w.image->format, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        ASSERT_EQ(w.image->width, file.width);
        ASSERT_EQ(w.image->height, file.height);
        EXPECT_TRUE(samePixels(w.image->data, file));
        UnloadImage(file);
    }
    // The hull and the wreck must have buffers of their own, or a change to the pixels of one
    // would show in the other.
    EXPECT_NE(hullImage.data, wreckImage.data);
}

TEST_F(Catalogue, FontsComeFromTheirFiles)
{
    struct FontFile {
        const Font* font;
        const char* fileName;
    };
    const FontFile fonts[] = {{&bubbleFont, BUBBLE_FONT_FILE}, {&squareFont, SQUARE_FONT_FILE}};
    for (const FontFile& f : fonts) {
        SCOPED_TRACE(f.fileName);
        const Font file = LoadFont(f.fileName);
        // An empty reference font would make the comparisons below say nothing. They cover glyph
        // count, base size and atlas width, not the glyph pictures themselves.
        ASSERT_GT(file.charsCount, 0);
        EXPECT_EQ(f.font->charsCount, file.charsCount);
        EXPECT_EQ(f.font->baseSize, file.baseSize);
        EXPECT_EQ(f.font->texture.width, file.texture.width);
        UnloadFont(file);
    }
}

TEST_F(Catalogue, SoundsLoadInNumberOrder)
{
    const char* const* files = SOUND_FILES;
    for (int i = 0; i < SOUND_COUNT; ++i) {
        SCOPED_TRACE(files[i]);
        if (i > 0) {
            // A strict comparison also rejects the same file listed twice. Text order equals
            // number order only while the numbers have equal length: "10" sorts before "2".
            EXPECT_LT(std::strcmp(files[i - 1], files[i]), 0) << "sounds load in ascending file number";
        }
        ASSERT_NE(sounds[i].id, 0u);
        const Sound file = LoadSound(files[i]);
        // Length and rate stand in for the content; the samples themselves are not compared.
        EXPECT_EQ(sounds[i].sampleCount, file.sampleCount);
        EXPECT_EQ(sounds[i].sampleRate, file.sampleRate);
        UnloadSound(file);
    }
}

TEST_F(Catalogue, FourSoundsKeepTheirStartUpVolume)
{
    struct Case {
        SoundId sound;
        float volume;
    };
    const Case cases[] = {
        {SOUND_001_CANDY, 0.15f},
        {SOUND_002_CONFIRM, 0.25f},
        {SOUND_006_EMPTY, 0.5f},
        {SOUND_007_HIT, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        // The volume set at start-up is read back by playing the sound and looking at the logged
        // call. Clearing the log first makes that call number 0 and the count exactly 1.
        headless::clearSoundLog();
        PlaySound(sounds[c.sound]);
        ASSERT_EQ(headless::soundCallCount(), 1);
        EXPECT_EQ(headless::soundCall(0).soundId, sounds[c.sound].id);
        EXPECT_FLOAT_EQ(headless::soundCall(0).volume, c.volume);
        EXPECT_FLOAT_EQ(headless::soundCall(0).pitch, 1.0f);
    }
}

}  // namespace
