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
    {&hullImage, SHIP_FILE}, {&wreckImage, WRECK_FILE},     {&capeImage, CAPE_FILE},
    {&oarImage, OAR_FILE},   {&captainImage, CAPTAIN_FILE},
};

static_assert(sizeof SOUND_FILES / sizeof SOUND_FILES[0] == SOUND_COUNT, "one file per SoundId");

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
    bubbleFont = LoadFont(BUBBLE_FONT_FILE);
    squareFont = LoadFont(SQUARE_FONT_FILE);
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
