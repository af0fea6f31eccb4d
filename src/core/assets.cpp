// The asset catalogue. Everything is loaded once, in a fixed order, and lives until the process
// exits. No load is checked: a missing file leaves an empty resource and the game runs on without
// that picture or sound.
#include "core/assets.h"

Texture2D shipTextures[SHIP_TEXTURE_COUNT];
Texture2D desertTexture;
Texture2D desert2Texture;
Texture2D hullTexture;
Texture2D dustTexture;
Texture2D auraTexture;
Texture2D capeTexture;
Texture2D pumpkinTexture;
Texture2D pumpkinAltTexture;
Texture2D pumpkinIconTexture;
Texture2D skullTexture;
Texture2D smokeTexture;
Texture2D emojiTexture;
Texture2D chunksTexture;
Texture2D candyTexture;
Texture2D candyIconTexture;
Texture2D oarTexture;
Texture2D spritesTexture;
Texture2D sparkleTexture;
Texture2D subtitleTexture;
Texture2D panelTexture;

Image hullImage;
Image wreckImage;
Image capeImage;
Image oarImage;
Image captainImage;

Font bubbleFont;
Font squareFont;

Sound sounds[SOUND_COUNT];

namespace {

struct TextureFile {
    Texture2D* texture;
    const char* fileName;
};

// Load order. The hull texture is a separate load of the ship picture, apart from the eight
// private copies the ship pictures are composed into.
constexpr TextureFile TEXTURE_LOADS[] = {
    {&desertTexture, "gfx/tex_desert.png"},
    {&desert2Texture, "gfx/tex_desert2.png"},
    {&hullTexture, SHIP_FILE},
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

// Release order, which differs from the load order.
constexpr Texture2D* TEXTURE_UNLOADS[] = {
    &desertTexture,      &desert2Texture,   &hullTexture,  &spritesTexture,  &sparkleTexture,
    &dustTexture,        &auraTexture,      &capeTexture,  &pumpkinTexture,  &pumpkinAltTexture,
    &pumpkinIconTexture, &skullTexture,     &smokeTexture, &emojiTexture,    &chunksTexture,
    &candyTexture,       &candyIconTexture, &oarTexture,   &subtitleTexture, &panelTexture,
};

struct ImageFile {
    Image* image;
    const char* fileName;
};

constexpr ImageFile WORKING_IMAGES[] = {
    {&hullImage, SHIP_FILE},        {&wreckImage, "gfx/tex_wreck.png"},     {&capeImage, "gfx/tex_cape.png"},
    {&oarImage, "gfx/tex_32x.png"}, {&captainImage, "gfx/tex_captain.png"},
};

// Indexed by SoundId, so the loads run in ascending file number.
constexpr const char* SOUND_FILES[SOUND_COUNT] = {
    "sfx/001.wav", "sfx/002.wav", "sfx/004.wav", "sfx/005.wav",
    "sfx/006.wav", "sfx/007.wav", "sfx/009.wav", "sfx/010.wav",
};

// The sounds that are not positional keep one volume for the whole run; the others are set just
// before each play.
struct FixedSoundSetting {
    SoundId sound;
    float volume;
};

constexpr FixedSoundSetting FIXED_SOUND_SETTINGS[] = {
    {SOUND_001_CANDY, 0.15f},
    {SOUND_002_CONFIRM, 0.25f},
    {SOUND_006_EMPTY, 0.5f},
    {SOUND_007_HIT, 0.5f},
};
constexpr float FIXED_PITCH = 1.0f;

void loadTextures()
{
    for (Texture2D& ship : shipTextures) ship = LoadTexture(SHIP_FILE);
    for (const TextureFile& load : TEXTURE_LOADS) *load.texture = LoadTexture(load.fileName);
}

void loadWorkingImages()
{
    for (const ImageFile& load : WORKING_IMAGES) {
        *load.image = LoadImage(load.fileName);
        ImageFormat(load.image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    }
}

void loadSounds()
{
    for (int i = 0; i < SOUND_COUNT; ++i) sounds[i] = LoadSound(SOUND_FILES[i]);
    for (const FixedSoundSetting& setting : FIXED_SOUND_SETTINGS) {
        SetSoundVolume(sounds[setting.sound], setting.volume);
        SetSoundPitch(sounds[setting.sound], FIXED_PITCH);
    }
}

}  // namespace

void loadAssets()
{
    loadTextures();
    loadWorkingImages();
    bubbleFont = LoadFont("gfx/16x_bubble.png");
    squareFont = LoadFont("gfx/3x_square.png");
    loadSounds();
}

// The audio device is closed once its sounds are gone, so the sound library shuts down cleanly
// before the window does.
void unloadAssets()
{
    for (Texture2D* texture : TEXTURE_UNLOADS) UnloadTexture(*texture);
    UnloadFont(bubbleFont);
    UnloadFont(squareFont);
    for (const Texture2D& ship : shipTextures) UnloadTexture(ship);
    for (const Sound& sound : sounds) UnloadSound(sound);
    CloseAudioDevice();
    CloseWindow();
}
