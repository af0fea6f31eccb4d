// Every file the game reads, named once, relative to the folder it starts in: the game loads them
// (core/assets.cpp, the window icon), assetgen draws and synthesises them, the tests check them.
#pragma once

constexpr const char* SHIP_FILE = "gfx/tex_ship.png";  // the hull, and the eight ship pictures' start
constexpr const char* WRECK_FILE = "gfx/tex_wreck.png";
constexpr const char* CAPE_FILE = "gfx/tex_cape.png";
constexpr const char* CAPTAIN_FILE = "gfx/tex_captain.png";
constexpr const char* OAR_FILE = "gfx/tex_32x.png";
constexpr const char* SPRITES_FILE = "gfx/tex_sprites.png";
constexpr const char* PUMPKIN_FILE = "gfx/tex_pumpkin.png";
constexpr const char* PUMPKIN_ALT_FILE = "gfx/tex_pumpkin_alt.png";
constexpr const char* CANDY_FILE = "gfx/tex_candy.png";
constexpr const char* CHUNKS_FILE = "gfx/tex_chunks.png";
constexpr const char* DUST_FILE = "gfx/tex_dust.png";
constexpr const char* SMOKE_FILE = "gfx/tex_smoke.png";
constexpr const char* AURA_FILE = "gfx/tex_aura.png";
constexpr const char* DESERT_FILE = "gfx/tex_desert.png";
constexpr const char* DESERT2_FILE = "gfx/tex_desert2.png";
constexpr const char* PANEL_FILE = "gfx/lurve_tex.png";
constexpr const char* SPARKLE_FILE = "gfx/tex_sparkle.png";
constexpr const char* EMOJI_FILE = "gfx/tex_emoji.png";
constexpr const char* SUBTITLE_FILE = "gfx/tex_subtitle.png";
constexpr const char* SKULL_FILE = "gfx/tex_skull.png";
constexpr const char* CANDY_ICON_FILE = "gfx/tex_candy_icon.png";
constexpr const char* PUMPKIN_ICON_FILE = "gfx/tex_pumpkin_icon.png";
constexpr const char* BUBBLE_FONT_FILE = "gfx/16x_bubble.png";
constexpr const char* SQUARE_FONT_FILE = "gfx/3x_square.png";
constexpr const char* ICON_FILE = "gfx/icon.png";  // the window's icon

// Indexed by SoundId (core/assets.h), so the loads run in ascending file number.
constexpr const char* SOUND_FILES[] = {
    "sfx/001.wav", "sfx/002.wav", "sfx/004.wav", "sfx/005.wav",
    "sfx/006.wav", "sfx/007.wav", "sfx/009.wav", "sfx/010.wav",
};
