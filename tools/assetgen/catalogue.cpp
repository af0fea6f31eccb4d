/*
 * Ties picture file names to the functions that draw them. Nothing is drawn until a caller runs a
 * recipe's make, and that caller then unloads the Image it gets. Lookup by name scans the same
 * table that the contact sheet walks from end to end, so row order here is also the order shown
 * there.
 */
#include "catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backdrop.h"
#include "core/asset_files.h"
#include "crew.h"
#include "effects.h"
#include "fonts.h"
#include "icons.h"
#include "pickups.h"
#include "ship.h"
#include "title.h"

const PictureRecipe PICTURE_RECIPES[] = {
    {SHIP_FILE, makeHull},
    {WRECK_FILE, makeWreck},
    {CAPE_FILE, makeCape},
    {CAPTAIN_FILE, makeCaptain},
    {OAR_FILE, makeOars},
    {SPRITES_FILE, makeSprites},
    {PUMPKIN_FILE, makePumpkin},
    {PUMPKIN_ALT_FILE, makePumpkinAlt},
    {CANDY_FILE, makeCandy},
    {CHUNKS_FILE, makeChunks},
    {DUST_FILE, makeDust},
    {SMOKE_FILE, makeSmoke},
    {AURA_FILE, makeAura},
    {DESERT_FILE, makeDesert},
    {DESERT2_FILE, makeDesert2},
    {PANEL_FILE, makePanelPattern},
    {SPARKLE_FILE, makeSparkle},
    {EMOJI_FILE, makeEmoji},
    {SUBTITLE_FILE, makeSubtitle},
    {SKULL_FILE, makeSkullIcon},
    {CANDY_ICON_FILE, makeCandyIcon},
    {PUMPKIN_ICON_FILE, makePumpkinIcon},
    {BUBBLE_FONT_FILE, makeBubbleFont},
    {SQUARE_FONT_FILE, makeSquareFont},
    {ICON_FILE, makeWindowIcon},
};
// Counted here because the header declares the array without a size, so sizeof cannot work on it
// elsewhere.
const int PICTURE_RECIPE_COUNT = int(sizeof PICTURE_RECIPES / sizeof PICTURE_RECIPES[0]);

const PictureRecipe& pictureRecipe(const char* fileName)
{
    for (int i = 0; i < PICTURE_RECIPE_COUNT; ++i) {
        if (std::strcmp(PICTURE_RECIPES[i].fileName, fileName) == 0) return PICTURE_RECIPES[i];
    }
    // exit does not return, so no fallback reference is needed.
    std::fprintf(stderr, "assetgen: no picture called %s\n", fileName);
    std::exit(1);
}
