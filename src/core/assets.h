// The asset catalogue: every picture, working image, font and sound the game uses, loaded once at
// start-up and released by unloadAssets when the process exits. Lifetime: the process.
#pragma once

#include "platform/platform.h"

// Ship pictures: one texture per picture slot, so at most this many ships at once.
constexpr int SHIP_TEXTURE_COUNT = 8;
constexpr const char* SHIP_FILE = "gfx/tex_ship.png";  // the hull, and the eight ship pictures' start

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
extern Texture2D desertTexture;                     // "gfx/tex_desert.png"
extern Texture2D desert2Texture;                    // "gfx/tex_desert2.png"
extern Texture2D hullTexture;                       // "gfx/tex_ship.png", given to every hull part
extern Texture2D dustTexture;                       // "gfx/tex_dust.png"
extern Texture2D auraTexture;                       // "gfx/tex_aura.png"
extern Texture2D capeTexture;                       // "gfx/tex_cape.png"
extern Texture2D pumpkinTexture;                    // "gfx/tex_pumpkin.png"
extern Texture2D pumpkinAltTexture;                 // "gfx/tex_pumpkin_alt.png"
extern Texture2D pumpkinIconTexture;                // "gfx/tex_pumpkin_icon.png"
extern Texture2D skullTexture;                      // "gfx/tex_skull.png"
extern Texture2D smokeTexture;                      // "gfx/tex_smoke.png"
extern Texture2D emojiTexture;                      // "gfx/tex_emoji.png"
extern Texture2D chunksTexture;                     // "gfx/tex_chunks.png"
extern Texture2D candyTexture;                      // "gfx/tex_candy.png"
extern Texture2D candyIconTexture;                  // "gfx/tex_candy_icon.png"
extern Texture2D oarTexture;                        // "gfx/tex_32x.png"
extern Texture2D spritesTexture;                    // "gfx/tex_sprites.png"
extern Texture2D sparkleTexture;                    // "gfx/tex_sparkle.png"
extern Texture2D subtitleTexture;                   // "gfx/tex_subtitle.png"
extern Texture2D panelTexture;                      // "gfx/lurve_tex.png"

// Working images (RGBA8), the sources ship pictures are composed from; never released.
extern Image hullImage;     // "gfx/tex_ship.png"
extern Image wreckImage;    // "gfx/tex_wreck.png"
extern Image capeImage;     // "gfx/tex_cape.png"
extern Image oarImage;      // "gfx/tex_32x.png"
extern Image captainImage;  // "gfx/tex_captain.png"

// Fonts
extern Font bubbleFont;  // "gfx/16x_bubble.png"
extern Font squareFont;  // "gfx/3x_square.png"

extern Sound sounds[SOUND_COUNT];

// Start-up steps 5 to 10: textures, working images, fonts, sounds and the fixed sound settings.
void loadAssets();

// Registered with atexit: releases the assets and closes the window.
void unloadAssets();
