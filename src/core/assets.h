// The asset catalogue: every picture, working image, font and sound the game uses, loaded once at
// start-up and released by unloadAssets when the process exits. Lifetime: the process.
#pragma once

#include "core/asset_files.h"
#include "platform/platform.h"

// Ship pictures: one texture per picture slot, so at most this many ships at once.
constexpr int SHIP_TEXTURE_COUNT = 8;

// A ship's shipSprite names one of the picture slots only inside 0..SHIP_TEXTURE_COUNT - 1.
inline bool isShipPicture(int sprite) { return sprite >= 0 && sprite < SHIP_TEXTURE_COUNT; }

// Sounds are referred to by their file number.
enum SoundId {
    SOUND_001_CANDY,
    SOUND_002_CONFIRM,
    SOUND_004_LIGHT_SHOT,
    SOUND_005_HEAVY_SHOT,
    SOUND_006_EMPTY,
    SOUND_007_HIT,
    SOUND_009_LANDING,
    SOUND_010_CREW_LANDING,
    SOUND_COUNT,
};

// Textures
extern Texture2D shipTextures[SHIP_TEXTURE_COUNT];  // one private copy of the hull per ship picture slot
extern Texture2D desertTexture;                     // DESERT_FILE
extern Texture2D desert2Texture;                    // DESERT2_FILE
extern Texture2D hullTexture;                       // SHIP_FILE, given to every hull part
extern Texture2D dustTexture;                       // DUST_FILE
extern Texture2D auraTexture;                       // AURA_FILE
extern Texture2D capeTexture;                       // CAPE_FILE
extern Texture2D pumpkinTexture;                    // PUMPKIN_FILE
extern Texture2D pumpkinAltTexture;                 // PUMPKIN_ALT_FILE
extern Texture2D pumpkinIconTexture;                // PUMPKIN_ICON_FILE
extern Texture2D skullTexture;                      // SKULL_FILE
extern Texture2D smokeTexture;                      // SMOKE_FILE
extern Texture2D emojiTexture;                      // EMOJI_FILE
extern Texture2D chunksTexture;                     // CHUNKS_FILE
extern Texture2D candyTexture;                      // CANDY_FILE
extern Texture2D candyIconTexture;                  // CANDY_ICON_FILE
extern Texture2D oarTexture;                        // OAR_FILE
extern Texture2D spritesTexture;                    // SPRITES_FILE
extern Texture2D sparkleTexture;                    // SPARKLE_FILE
extern Texture2D subtitleTexture;                   // SUBTITLE_FILE
extern Texture2D panelTexture;                      // PANEL_FILE

// Working images (RGBA8), the sources ship pictures are composed from; never released.
extern Image hullImage;     // SHIP_FILE
extern Image wreckImage;    // WRECK_FILE
extern Image capeImage;     // CAPE_FILE
extern Image oarImage;      // OAR_FILE
extern Image captainImage;  // CAPTAIN_FILE

// Fonts
extern Font bubbleFont;  // BUBBLE_FONT_FILE
extern Font squareFont;  // SQUARE_FONT_FILE

extern Sound sounds[SOUND_COUNT];

// After the window and the audio device are open: textures (and the eight ship pictures), working
// images, the two fonts, then the sounds with their fixed volumes, in that order.
void loadAssets();

// Registered with atexit: releases the assets and closes the window.
void unloadAssets();
