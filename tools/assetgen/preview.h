// Previews for the contact sheet: the pictures put together the way the game draws them, so the
// set can be judged as a player sees it. A small software stand-in for the game's drawing calls.
#pragma once

#include "art.h"

struct PreviewPictures {
    Image hull, wreck, cape, captain, oars, sprites, pumpkin, pumpkinAlt, candy, chunks, dust, smoke, aura;
    Image desert, desert2, panel, sparkle, emoji, subtitle, skull, candyIcon, pumpkinIcon;
};

PreviewPictures makePreviewPictures();
void unloadPreviewPictures(PreviewPictures& pictures);

// Nearest-neighbour DrawTexturePro: source beyond the picture wraps, a negative source width
// mirrors, rotation in degrees about (dest.x, dest.y), colours multiplied by tint.
void drawTexturePro(Image& dst, const Image& src, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                    Color tint);

// A ship's 256 x 128 picture as the game composes it; tint is applied when it is drawn.
Image composeShip(const PreviewPictures& p, bool wrecked, float clockCape, int captainFrame, int oarStroke);

// 1200 x 600 mock-ups of the screens.
void drawPlayScreen(Image& screen, const PreviewPictures& p);
void drawTitleScreen(Image& screen, const PreviewPictures& p);
void drawInstructionsScreen(Image& screen, const PreviewPictures& p);
void drawGameOverScreen(Image& screen, const PreviewPictures& p);
