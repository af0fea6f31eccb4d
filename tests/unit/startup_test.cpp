// The asset catalogue as loaded at start-up: every variable holds the file its name promises.
#include <cstring>
#include <set>

#include "core/assets.h"
#include "game_fixture.h"

namespace {

struct TextureFile {
    const Texture2D* texture;
    const char* fileName;
};

const TextureFile TEXTURES[] = {
    {&desertTexture, "gfx/tex_desert.png"},
    {&desert2Texture, "gfx/tex_desert2.png"},
    {&hullTexture, "gfx/tex_ship.png"},
    {&dustTexture, "gfx/tex_dust.png"},
    {&auraTexture, "gfx/tex_aura.png"},
    {&capeTexture, "gfx/tex_cape.png"},
    {&pumpkinTexture, "gfx/tex_pumpkin.png"},
    {&pumpkinAltTexture, "gfx/tex_pumpkin_alt.png"},
    {&pumpkinIconTexture, "gfx/tex_pumpkin_icon.png"},
    {&skullTexture, "gfx/tex_skull.png"},
    {&smokeTexture, "gfx/tex_smoke.png"},
    {&emojiTexture, "gfx/tex_emoji.png"},
    {&chunksTexture, "gfx/tex_chunks.png"},
    {&candyTexture, "gfx/tex_candy.png"},
    {&candyIconTexture, "gfx/tex_candy_icon.png"},
    {&oarTexture, "gfx/tex_32x.png"},
    {&spritesTexture, "gfx/tex_sprites.png"},
    {&sparkleTexture, "gfx/tex_sparkle.png"},
    {&subtitleTexture, "gfx/tex_subtitle.png"},
    {&panelTexture, "gfx/lurve_tex.png"},
};

struct ImageFile {
    const Image* image;
    const char* fileName;
};

const ImageFile WORKING_IMAGES[] = {
    {&hullImage, "gfx/tex_ship.png"}, {&wreckImage, "gfx/tex_wreck.png"},     {&capeImage, "gfx/tex_cape.png"},
    {&oarImage, "gfx/tex_32x.png"},   {&captainImage, "gfx/tex_captain.png"},
};

bool samePixels(const void* pixels, const Image& file)
{
    return pixels != nullptr && file.data != nullptr &&
           std::memcmp(pixels, file.data, static_cast<size_t>(file.width) * file.height * 4) == 0;
}

class Catalogue : public GameFixture {};

TEST_F(Catalogue, EveryTextureHoldsItsOwnFile)
{
    for (const TextureFile& t : TEXTURES) {
        SCOPED_TRACE(t.fileName);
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
        EXPECT_EQ(w.image->format, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        ASSERT_EQ(w.image->width, file.width);
        ASSERT_EQ(w.image->height, file.height);
        EXPECT_TRUE(samePixels(w.image->data, file));
        UnloadImage(file);
    }
    EXPECT_NE(hullImage.data, wreckImage.data);
}

TEST_F(Catalogue, FontsComeFromTheirFiles)
{
    struct FontFile {
        const Font* font;
        const char* fileName;
    };
    const FontFile fonts[] = {{&bubbleFont, "gfx/16x_bubble.png"}, {&squareFont, "gfx/3x_square.png"}};
    for (const FontFile& f : fonts) {
        SCOPED_TRACE(f.fileName);
        const Font file = LoadFont(f.fileName);
        ASSERT_GT(file.charsCount, 0);
        EXPECT_EQ(f.font->charsCount, file.charsCount);
        EXPECT_EQ(f.font->baseSize, file.baseSize);
        EXPECT_EQ(f.font->texture.width, file.texture.width);
        UnloadFont(file);
    }
}

TEST_F(Catalogue, SoundsLoadInNumberOrder)
{
    const char* files[SOUND_COUNT] = {"sfx/001.wav", "sfx/002.wav", "sfx/004.wav", "sfx/005.wav",
                                      "sfx/006.wav", "sfx/007.wav", "sfx/009.wav", "sfx/010.wav"};
    for (int i = 0; i < SOUND_COUNT; ++i) {
        SCOPED_TRACE(files[i]);
        ASSERT_NE(sounds[i].id, 0u);
        const Sound file = LoadSound(files[i]);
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
        headless::clearSoundLog();
        PlaySound(sounds[c.sound]);
        ASSERT_EQ(headless::soundCallCount(), 1);
        EXPECT_EQ(headless::soundCall(0).soundId, sounds[c.sound].id);
        EXPECT_FLOAT_EQ(headless::soundCall(0).volume, c.volume);
        EXPECT_FLOAT_EQ(headless::soundCall(0).pitch, 1.0f);
    }
}

}  // namespace
