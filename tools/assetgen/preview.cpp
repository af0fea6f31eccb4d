// The screens are laid out with the game's own numbers (sky bands, desert layers, the depth
// projection, HUD and panel positions), so what the sheet shows is what the player will see.
#include "preview.h"

#include <cmath>

#include "catalogue.h"
#include "core/asset_files.h"
#include "fonts.h"
#include "palette.h"
#include "render/panels.h"
#include "render/sprite_draw.h"
#include "render/world_draw.h"
#include "world/ship_layout.h"

namespace {

// Rebuilds the game's screens in memory by painting pixels into an Image instead of calling the
// graphics card. Pictures are generated once into a PreviewPictures set, which the screen
// functions borrow and the caller releases at the end. Each screen paints from back to front: sky,
// desert and ships, then panels or bars, then text. World objects pass through drawSprite, which
// turns a game position into a screen rectangle, and drawTexturePro, which samples the texture
// into it. Nothing is sorted by depth, so the order of calls decides what covers what.
constexpr int SCREEN_W = WINDOW_WIDTH;
constexpr int SCREEN_H = WINDOW_HEIGHT;

// Runs the recipe listed under the name instead of opening an image file, so the preview shows
// what the generator draws now. Each call makes a picture that has to be unloaded.
Image load(const char* name) { return pictureRecipe(name).make(); }

Color multiply(Color c, Color tint)
{
    // A tint channel of 255 leaves the colour as it is and 0 removes it. The products are computed
    // as int, so they can't overflow a byte, and the division rounds down: 212 under a tint of 161
    // gives 133.
    return Color{(unsigned char)(c.r * tint.r / 255), (unsigned char)(c.g * tint.g / 255),
                 (unsigned char)(c.b * tint.b / 255), (unsigned char)(c.a * tint.a / 255)};
}

Color fade(Color c, float alpha)
{
    // Alpha is replaced, not scaled, so transparency already in the colour is lost. Values are
    // clamped to 0..1 first, since converting an out-of-range float to a byte is undefined; 0.5
    // becomes 127.
    c.a = (unsigned char)(255.0f * std::fmin(1.0f, std::fmax(0.0f, alpha)));
    return c;
}

// C++ remainders keep the sign of the left operand, so a second step is needed for negatives: -1
// with n 32 gives -1, then 31. n must be positive.
int wrap(int v, int n) { return ((v % n) + n) % n; }

// Copies a source rectangle 1:1, blended, as ImageDraw does for equal sizes.
void blit(Image& dst, const Image& src, int sx, int sy, int dx, int dy, int w, int h)
{
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) blendPixel(dst, dx + x, dy + y, pixelAt(src, sx + x, sy + y));
    }
}

// One draw request in world terms. The texture is borrowed, so its picture has to stay loaded
// until drawSprite returns.
struct Sprite {
    const Image* texture;
    float frameW, frameH;
    // Frames lie side by side in one row, so the column alone selects the source: column 3 of a
    // 64-wide strip starts at x 192.
    int frameCol;
    float posX, posY, posZ;
    float scale;
    float rotation;
    Color tint;
    float alpha;
    bool glow;
};

void drawSprite(Image& screen, const Sprite& s, const Image& aura)
{
    // The depth factor shrinks or grows the size, the height above ground and the sideways spread
    // together. Position x is the sprite's middle, and an object on CENTRE_LINE_X gets no spread.
    // With posY 0 the bottom edge rests at GROUND_Y - posZ, so a larger z stands higher on the
    // screen.
    const float depth = depthScaleAt(s.posZ);
    const float w = s.frameW * s.scale * depth, h = s.frameH * s.scale * depth;
    const float x = s.posX - 0.5f * w + SIDE_SPREAD * depth * (s.posX - CENTRE_LINE_X);
    const float y = GROUND_Y - h - s.posY * depth - s.posZ;
    const Color tint = fade(s.tint, s.alpha);
    if (s.glow) {
        // The glow is drawn first so that it lies behind the sprite. It is twice as large, and its
        // origin of w, h is half its own size, which keeps both centred on the same point while
        // the glow turns at double the angle.
        drawTexturePro(screen, aura, Rectangle{0, 0, 64, 64}, Rectangle{x + w / 2, y + h / 2, 2 * w, 2 * h},
                       Vector2{w, h}, 2.0f * s.rotation, tint);
    }
    const Rectangle source{s.frameCol * s.frameW, 0, s.frameW, s.frameH};
    // The destination's x and y are the pivot, not the corner. Giving the middle of the sprite
    // with an origin of half its size makes it spin about its centre.
    drawTexturePro(screen, *s.texture, source, Rectangle{x + w / 2, y + h / 2, w, h}, Vector2{w / 2, h / 2}, s.rotation,
                   tint);
}

void drawSky(Image& screen)
{
    // The bands are blended with falling alpha, so they need an opaque white ground to pale
    // against. Rows below the last band stay white.
    fillRect(screen, 0, 0, SCREEN_W, SCREEN_H, WHITE);
    for (int i = 0; i < SKY_BANDS; ++i) {
        const Color band = fade(SKY_BLUE, 1.0f - SKY_BAND_FADE_STEP * float(i));
        for (int y = SKY_BAND_HEIGHT * i; y < SKY_BAND_HEIGHT * (i + 1); ++y) {
            for (int x = 0; x < SCREEN_W; ++x) blendPixel(screen, x, y, band);
        }
    }
}

void drawDesert(Image& screen, const PreviewPictures& p, int scroll)
{
    float s = BACKDROP_FIRST_SCALE, top = BACKDROP_FIRST_TOP;
    for (int i = 0; i < BACKDROP_LAYERS; ++i) {
        // The offset is added before the layer is drawn, so even the first layer sits away from
        // BACKDROP_FIRST_TOP. It uses this layer's scale, which is why s may only grow at the end
        // of the loop.
        top = top + BACKDROP_OVERLAP * 32.0f * s - BACKDROP_RISE;
        const Image& texture = i % 2 == 0 ? p.desert2 : p.desert;
        // Sizes are cut to whole pixels so that neighbouring tiles meet without a seam. tileW must
        // be at least 1, or the loop across the screen would never advance.
        const int tileW = int(BACKDROP_WINDOW_WIDTH * s), tileH = int(BACKDROP_WINDOW_HEIGHT * s);
        // Layer i moves i + 1 times as fast as the first, which gives the parallax: a scroll of 37
        // shifts the layers by 37, 74, 111 and so on, plus their own offsets. Wrapping keeps the
        // start inside the texture.
        const float sourceX = float(wrap(scroll * (i + 1) + BACKDROP_OFFSETS[i], texture.width));
        for (int x = 0; x < SCREEN_W; x += tileW) {
            drawTexturePro(screen, texture, Rectangle{sourceX, 0, BACKDROP_WINDOW_WIDTH, BACKDROP_WINDOW_HEIGHT},
                           Rectangle{float(x), top, float(tileW), float(tileH)}, Vector2{0, 0}, 0.0f, WHITE);
        }
        s += BACKDROP_SCALE_STEP;
    }
}

int measure(FontKind font, const char* text, int scale)
{
    // The width is taken from drawFontText's return value, not from painted pixels, so a 1 x 1
    // scratch picture is enough. Text starts at x 0 so that the returned value can serve as a
    // length.
    Image scratch = newPicture(1, 1);
    const int width = drawFontText(scratch, font, 0, 0, text, BLANK, scale) - 1;
    UnloadImage(scratch);
    return width;
}

void centredText(Image& screen, const char* text, int y, int scale, Color color)
{
    // The middle is fixed at x 600, half of the 1200-pixel screen. Half the width is rounded down,
    // so text 101 wide starts at 550.
    drawFontText(screen, FONT_BUBBLE, 600 - measure(FONT_BUBBLE, text, scale) / 2, y, text, color, scale);
}

void drawShipSprite(Image& screen, const PreviewPictures& p, float x, float z, Color tint, bool wrecked, int sink,
                    float rotation)
{
    Image ship = composeShip(p, wrecked, 40.0f, 0, 1);
    if (sink > 0) {  // the game shifts the whole picture down and cuts it at the bottom
        Image sunk = newPicture(SHIP_PICTURE_WIDTH, SHIP_PICTURE_HEIGHT);
        // Only the rows that still fit are copied. With a sink of 18, rows 0 to 109 land on rows
        // 18 to 127 and the lowest 18 are dropped.
        blit(sunk, ship, 0, 0, 0, sink, SHIP_PICTURE_WIDTH, SHIP_PICTURE_HEIGHT - sink);
        UnloadImage(ship);
        ship = sunk;
    }
    // The sprite holds a pointer to this local picture, so it can be unloaded only after the draw.
    drawSprite(screen, Sprite{&ship, 256, 128, 0, x, 0, z, 1.0f, rotation, tint, 1.0f, false}, p.aura);
    UnloadImage(ship);
}

void drawWorld(Image& screen, const PreviewPictures& p, bool busy)
{
    drawSky(screen);
    drawDesert(screen, p, 37);
    // The quiet scene, with just two ships, serves as a backdrop for the title, instructions and
    // game over screens.
    if (!busy) {
        drawShipSprite(screen, p, 700, 400, WHITE, false, 0, 0.0f);
        drawShipSprite(screen, p, 520, 330, ORANGE, false, 0, 0.0f);
        return;
    }
    // The scene is written out roughly from far to near, starting at z 360 and ending near 130. A
    // new object belongs at the place in this list that matches its depth, or it will cover
    // something in front of it.
    drawShipSprite(screen, p, 470, 360, ORANGE, false, 0, 0.0f);
    drawSprite(screen, Sprite{&p.sprites, 16, 16, 0, 455, 40, 345, 1.0f, 40.0f, WHITE, 1.0f, false}, p.aura);
    drawSprite(screen, Sprite{&p.chunks, 64, 64, 3, 500, 30, 320, 1.0f, 25.0f, ORANGE, 1.0f, false}, p.aura);
    drawSprite(screen, Sprite{&p.candy, 32, 32, 0, 560, 0, 300, 1.0f, 0.0f, WHITE, 1.0f, false}, p.aura);
    drawSprite(screen, Sprite{&p.candy, 32, 32, 0, 585, 0, 290, 1.0f, 0.0f, WHITE, 1.0f, false}, p.aura);
    drawSprite(screen, Sprite{&p.pumpkinAlt, 32, 32, 0, 570, 45, 280, 1.0f, 20.0f, WHITE, 1.0f, true}, p.aura);
    // Five puffs step 9 pixels to the right and grow from scale 0.3 to 0.62. They come before the
    // ship at z 250, so its hull hides part of them.
    for (int i = 0; i < 5; ++i) {
        drawSprite(screen,
                   Sprite{&p.dust, 32, 64, 0, 640.0f + 9 * i, 0, 252, 0.3f + 0.08f * i, 0.0f, WHITE, 1.0f, false},
                   p.aura);
    }
    drawShipSprite(screen, p, 600, 250, WHITE, false, 0, 0.0f);
    // The smoke rises and thins: from the first puff to the sixth, height goes from 22 to 42 and
    // alpha from 0.95 to 0.35.
    for (int i = 0; i < 6; ++i) {
        drawSprite(screen,
                   Sprite{&p.smoke, 32, 32, 0, 590.0f + 3 * i, 22.0f + 4 * i, 248, 0.4f + 0.05f * i, 0.0f, WHITE,
                          0.95f - 0.12f * i, false},
                   p.aura);
    }
    drawSprite(screen, Sprite{&p.pumpkin, 32, 32, 0, 612, 40, 230, 1.0f, 0.0f, WHITE, 1.0f, false}, p.aura);
    drawShipSprite(screen, p, 640, 150, ORANGE, true, 18, -4.0f);
    drawSprite(screen, Sprite{&p.dust, 32, 64, 0, 610, 1, 132, 0.7f, 0.0f, WHITE, 1.0f, false}, p.aura);
    drawSprite(screen, Sprite{&p.smoke, 32, 32, 0, 628, 30, 140, 0.7f, 0.0f, WHITE, 0.6f, false}, p.aura);
}

void drawHud(Image& screen, const PreviewPictures& p)
{
    drawPicture(screen, p.skull, 10, 10);
    drawFontText(screen, FONT_BUBBLE, 90, 28, "100", WHITE, 2);
    drawPicture(screen, p.candyIcon, 220, 10);
    drawFontText(screen, FONT_BUBBLE, 300, 28, "00125", WHITE, 2);
    // Badges run leftwards from x 1126 to 966. The step equals the icon's 32-pixel width, so they
    // touch without overlapping.
    for (int i = 0; i < 6; ++i) drawPicture(screen, p.pumpkinIcon, 1126 - 32 * i, 10);
    const Color dim = fade(WHITE, 0.5f);
    drawFontText(screen, FONT_SQUARE, 10, 555, "Z - HEAVY SHOT", dim, 2);
    drawFontText(screen, FONT_SQUARE, 10, 570, "X - LIGHT SHOT", dim, 2);
    drawFontText(screen, FONT_SQUARE, 10, 585, "ARROWS - MOVE", dim, 2);
}

void orangeBar(Image& screen, int top, bool fadeDown)
{
    for (int y = 0; y < 40; ++y) {
        // Dividing by 39, not 40, lets the last of the 40 rows reach the end of the ramp. Alpha
        // runs between 1.0 and 0.1, and the flag only picks which end is solid.
        const float t = y / 39.0f;
        const Color c = fade(ORANGE, fadeDown ? 1.0f - 0.9f * t : 0.1f + 0.9f * t);
        for (int x = 0; x < SCREEN_W; ++x) blendPixel(screen, x, top + y, c);
    }
}

void drawPanelBackground(Image& screen, const PreviewPictures& p)
{
    // A 64 x 32 piece of the panel is enlarged three times and repeated. Seven columns and seven
    // rows are needed for 1200 x 600, and drawTexturePro clips what hangs over. At alpha 0.9 the
    // world still shows faintly.
    for (int y = 0; y < SCREEN_H; y += 96) {
        for (int x = 0; x < SCREEN_W; x += 192) {
            drawTexturePro(screen, p.panel, Rectangle{12, 5, 64, 32}, Rectangle{float(x), float(y), 192, 96},
                           Vector2{0, 0}, 0.0f, fade(WHITE, 0.9f));
        }
    }
}

}  // namespace

PreviewPictures makePreviewPictures()
{
    // The values fill the struct by position, so their order must follow the field declarations
    // exactly. All 22 fields are Images, which means that a swapped pair would still compile.
    return PreviewPictures{load(SHIP_FILE),       load(WRECK_FILE),       load(CAPE_FILE),     load(CAPTAIN_FILE),
                           load(OAR_FILE),        load(SPRITES_FILE),     load(PUMPKIN_FILE),  load(PUMPKIN_ALT_FILE),
                           load(CANDY_FILE),      load(CHUNKS_FILE),      load(DUST_FILE),     load(SMOKE_FILE),
                           load(AURA_FILE),       load(DESERT_FILE),      load(DESERT2_FILE),  load(PANEL_FILE),
                           load(SPARKLE_FILE),    load(EMOJI_FILE),       load(SUBTITLE_FILE), load(SKULL_FILE),
                           load(CANDY_ICON_FILE), load(PUMPKIN_ICON_FILE)};
}

void unloadPreviewPictures(PreviewPictures& p)
{
    // A field added to PreviewPictures must be listed here as well, or its pixels leak. The struct
    // keeps its old pointers afterwards, so it must not be drawn from or unloaded again.
    Image* all[] = {&p.hull,     &p.wreck,      &p.cape,      &p.captain,    &p.oars,    &p.sprites,
                    &p.pumpkin,  &p.pumpkinAlt, &p.candy,     &p.chunks,     &p.dust,    &p.smoke,
                    &p.aura,     &p.desert,     &p.desert2,   &p.panel,      &p.sparkle, &p.emoji,
                    &p.subtitle, &p.skull,      &p.candyIcon, &p.pumpkinIcon};
    for (Image* image : all) UnloadImage(*image);
}

void drawTexturePro(Image& dst, const Image& src, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                    Color tint)
{
    // An empty or negative destination draws nothing, which also keeps the divisions by its width
    // and height valid.
    if (dest.width <= 0.0f || dest.height <= 0.0f) return;
    const float a = rotation * PI / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    // No point of the rotated rectangle can lie further from the pivot than its diagonal plus the
    // length of the origin. A square of that reach therefore covers it at any angle.
    const float reach = std::hypot(dest.width, dest.height) + std::hypot(origin.x, origin.y);
    const bool mirrored = source.width < 0.0f;
    const float sourceW = std::fabs(source.width);
    for (int y = int(dest.y - reach); y <= int(dest.y + reach); ++y) {
        if (y < 0 || y >= dst.height) continue;
        for (int x = int(dest.x - reach); x <= int(dest.x + reach); ++x) {
            if (x < 0 || x >= dst.width) continue;
            // Sampling happens at pixel centres. The next lines turn the point back by the
            // rotation angle and add the origin, giving a place inside the unrotated rectangle.
            // Working from screen to source leaves no gaps when a picture is turned or enlarged.
            const float px = x + 0.5f - dest.x, py = y + 0.5f - dest.y;
            const float lx = c * px + s * py + origin.x;
            const float ly = -s * px + c * py + origin.y;
            if (lx < 0.0f || ly < 0.0f || lx >= dest.width || ly >= dest.height) continue;
            float u = lx / dest.width * sourceW;
            // Mirroring reads the same source span from its far end, so the leftmost screen pixel
            // takes the rightmost texel.
            if (mirrored) u = sourceW - u;
            // floor has to come before the cast, because a cast cuts towards zero and would put
            // -0.5 in texel 0 instead of -1, which wraps to the last one. For 32 source pixels
            // over 64, lx 0.5 and 1.5 both read texel 0.
            const int sx = wrap(int(std::floor(source.x + u)), src.width);
            const int sy = wrap(int(std::floor(source.y + ly / dest.height * source.height)), src.height);
            blendPixel(dst, x, y, multiply(pixelAt(src, sx, sy), tint));
        }
    }
}

Image composeShip(const PreviewPictures& p, bool wrecked, float clockCape, int captainFrame, int oarStroke)
{
    Image canvas = newPicture(SHIP_PICTURE_WIDTH, SHIP_PICTURE_HEIGHT);
    if (!wrecked) {
        // The cape is copied one column at a time, each moved vertically along a sine wave 16
        // degrees further on. At clock 40, column 0 moves 4 * sin(40) = 2.57, cut to 2 pixels, and
        // column 5 moves 3. Changing the clock makes the wave travel.
        for (int c = 0; c < 16; ++c) {
            const int wave = int(4.0 * std::sin((16.0 * c + double(clockCape)) * double(PI / 180.0f)));
            blit(canvas, p.cape, c, 0, c + int(CAPE_OFFSET_X), wave + int(CAPE_OFFSET_Y), 1, 16);
        }
        blit(canvas, p.captain, 16 * captainFrame, 0, int(CAPTAIN_OFFSET_X), int(CAPTAIN_OFFSET_Y), 16, 16);
    }
    // The hull goes over the cape and captain so that the rail hides their lower parts, and the
    // oars follow so that they stay in front of it. A wreck has neither crew nor oars and takes
    // only this step.
    blit(canvas, wrecked ? p.wreck : p.hull, 0, 0, 0, 0, 256, 128);
    if (!wrecked) {
        for (int i = 0; i < 4; ++i)
            blit(canvas, p.oars, OAR_FRAME_SIZE * oarStroke, 0, int(OAR_OFFSET_X + OAR_SPACING_X * float(i)),
                 int(OAR_OFFSET_Y), OAR_FRAME_SIZE, OAR_FRAME_SIZE);
    }
    return canvas;
}

void drawPlayScreen(Image& screen, const PreviewPictures& p)
{
    drawWorld(screen, p, true);
    drawHud(screen, p);
}

void drawTitleScreen(Image& screen, const PreviewPictures& p)
{
    drawWorld(screen, p, false);
    orangeBar(screen, 0, true);
    drawFontText(screen, FONT_BUBBLE, 300, 8, "ZEK HEXAD 2021 HALLOWEEN CHALLENGE", WHITE, 1);
    orangeBar(screen, 560, false);
    drawFontText(screen, FONT_BUBBLE, 440, 576, "PRESS [Z] TO START", WHITE, 1);
    for (int i = 0; i < 4; ++i) {
        // Sparkle and face share one centre. The sparkle turns about x, 244, and the 128-pixel
        // face starts at x - 64, 180, which puts its middle at the same point. The sparkle is
        // drawn first to stay behind.
        const float x = 224.0f + 250.0f * i;
        drawTexturePro(screen, p.sparkle, Rectangle{0, 0, 256, 256}, Rectangle{x, 244, 512, 512}, Vector2{256, 256},
                       17.0f + 23.0f * i, fade(ORANGE, 0.65f));
        drawTexturePro(screen, p.emoji, Rectangle{64.0f * i, 0, 64, 64}, Rectangle{x - 64, 180, 128, 128},
                       Vector2{0, 0}, 0.0f, WHITE);
    }
    // The destination has the source's own size, so the subtitle is copied without scaling.
    drawTexturePro(screen, p.subtitle, Rectangle{0, 0, float(p.subtitle.width), float(p.subtitle.height)},
                   Rectangle{130, 340, float(p.subtitle.width), float(p.subtitle.height)}, Vector2{0, 0}, 0.0f,
                   fade(WHITE, 0.65f));
}

void drawInstructionsScreen(Image& screen, const PreviewPictures& p)
{
    drawWorld(screen, p, false);
    // The panel must lie between world and text: it dims the scene and would veil the letters if
    // drawn later.
    drawPanelBackground(screen, p);
    centredText(screen, "INSTRUCTIONS", 44, 4, WHITE);
    centredText(screen, "MOVE YOUR SHIP WITH THE ARROW KEYS.", 150, 1, WHITE);
    centredText(screen, "PRESS [Z] FOR A LONG RANGE - DEVASTATING CANNON SHOT.", 210, 1, WHITE);
    centredText(screen, "PRESS [X] FOR A SHORT RANGE -  LIGHTER CANNON SHOT.", 240, 1, WHITE);
    centredText(screen, "TAKING HITS COSTS YOU CREW AND SPEED.", 270, 1, WHITE);
    centredText(screen, "COLLECT CANDY FROM SUNKEN SHIPS TO INCREASE YOUR SCORE.", 330, 1, WHITE);
    centredText(screen, "THE GAME ENDS WHEN YOUR SHIP IS SUNK.", 360, 1, WHITE);
    centredText(screen, "CANDY MEANS EVERYTHING TO YOUR CREW!", 470, 1, YELLOW);
    centredText(screen, "[ PRESS 'Z' TO CONTINUE ]", 535, 2, WHITE);
}

void drawGameOverScreen(Image& screen, const PreviewPictures& p)
{
    drawWorld(screen, p, false);
    drawPanelBackground(screen, p);
    centredText(screen, "G A M E   O V E R", 35, 4, WHITE);
    // The figures are fixed samples. These lines share a left edge at x 150 instead of being
    // centred, so the labels line up.
    drawFontText(screen, FONT_BUBBLE, 150, 200, "CANDY LOOTED        00125", SCORE_GREEN, 2);
    drawFontText(screen, FONT_BUBBLE, 150, 300, "LIGHT SHOT HIT RATE 066.7 %", YELLOW, 2);
    drawFontText(screen, FONT_BUBBLE, 150, 380, "HEAVY SHOT HIT RATE 100.0 %", YELLOW, 2);
    centredText(screen, "[ PRESS 'Z' TO CONTINUE ]", 535, 2, fade(WHITE, 0.75f));
}
