#include "catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backdrop.h"
#include "crew.h"
#include "effects.h"
#include "fonts.h"
#include "icons.h"
#include "pickups.h"
#include "ship.h"
#include "title.h"

const PictureRecipe PICTURE_RECIPES[] = {
    {"tex_ship.png", makeHull},
    {"tex_wreck.png", makeWreck},
    {"tex_cape.png", makeCape},
    {"tex_captain.png", makeCaptain},
    {"tex_32x.png", makeOars},
    {"tex_sprites.png", makeSprites},
    {"tex_pumpkin.png", makePumpkin},
    {"tex_pumpkin_alt.png", makePumpkinAlt},
    {"tex_candy.png", makeCandy},
    {"tex_chunks.png", makeChunks},
    {"tex_dust.png", makeDust},
    {"tex_smoke.png", makeSmoke},
    {"tex_aura.png", makeAura},
    {"tex_desert.png", makeDesert},
    {"tex_desert2.png", makeDesert2},
    {"lurve_tex.png", makePanelPattern},
    {"tex_sparkle.png", makeSparkle},
    {"tex_emoji.png", makeEmoji},
    {"tex_subtitle.png", makeSubtitle},
    {"tex_skull.png", makeSkullIcon},
    {"tex_candy_icon.png", makeCandyIcon},
    {"tex_pumpkin_icon.png", makePumpkinIcon},
    {"16x_bubble.png", makeBubbleFont},
    {"3x_square.png", makeSquareFont},
    {"icon.png", makeWindowIcon},
};
const int PICTURE_RECIPE_COUNT = int(sizeof PICTURE_RECIPES / sizeof PICTURE_RECIPES[0]);

const PictureRecipe& pictureRecipe(const char* fileName)
{
    for (int i = 0; i < PICTURE_RECIPE_COUNT; ++i) {
        if (std::strcmp(PICTURE_RECIPES[i].fileName, fileName) == 0) return PICTURE_RECIPES[i];
    }
    std::fprintf(stderr, "assetgen: no picture called %s\n", fileName);
    std::exit(1);
}
