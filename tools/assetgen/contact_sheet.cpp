// The sheet: every picture at 1x on a checkerboard (so transparency shows), the small sprites
// enlarged, the ships composed as the game composes them, the fonts at their game sizes, and the
// four screens mocked up at full size.
#include "contact_sheet.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "catalogue.h"
#include "files.h"
#include "fonts.h"
#include "palette.h"
#include "preview.h"
#include "render/panels.h"
#include "world/ships.h"

namespace {

constexpr int SHEET_WIDTH = 2460;
// Working height only: the finished sheet is cropped to the rows used. Anything placed below this
// height is lost, so raise it when added content gets that far.
constexpr int SHEET_MAX_HEIGHT = 5200;
constexpr int MARGIN = 16;
constexpr Color BACKGROUND = rgb(52, 56, 68);
constexpr Color CHECK_DARK = rgb(70, 74, 88);
constexpr Color CHECK_LIGHT = rgb(90, 94, 110);

// Cursor for filling the sheet in rows, left to right. x and y are the top left of the next cell,
// label included, and rowHeight is the tallest cell so far in the current row. The sheet is held
// by reference, so it must outlive the layout.
struct Layout {
    Image& sheet;
    int x;
    int y;
    int rowHeight;
};

// Squares are 8 pixels wide and counted from the cell's own corner, so the top left one is dark
// wherever the cell lands. At px - x = 8 and py - y = 0 the sum is 1, which gives a light square.
void checkerboard(Image& sheet, int x, int y, int w, int h)
{
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px)
            setPixel(sheet, px, py, (((px - x) / 8 + (py - y) / 8) % 2) ? CHECK_LIGHT : CHECK_DARK);
    }
}

// Measures by drawing: drawFontText returns the width, and the 1 x 1 scratch picture only gives it
// somewhere to draw. The scale of 2 must match the one place uses for labels.
int labelWidth(const char* text)
{
    Image scratch = newPicture(1, 1);
    const int width = drawFontText(scratch, FONT_SQUARE, 0, 0, text, WHITE, 2);
    UnloadImage(scratch);
    return width;
}

// Steps down by the tallest cell plus a margin. With rowHeight back at 0, a second call straight
// after moves down by MARGIN alone.
void newRow(Layout& at)
{
    at.x = MARGIN;
    at.y += at.rowHeight + MARGIN;
    at.rowHeight = 0;
}

void sectionTitle(Layout& at, const char* title)
{
    // place always moves x past MARGIN, so x equal to MARGIN means the row is still empty and
    // needs no closing.
    if (at.x != MARGIN) newRow(at);
    drawFontText(at.sheet, FONT_BUBBLE, MARGIN, at.y + 8, title, CANDLE, 2);
    at.y += 48;
}

// One picture, scaled by a whole number, on a checkerboard with its label above.
void place(Layout& at, const Image& picture, const char* label, int scale)
{
    const int w = picture.width * scale, h = picture.height * scale;
    const int cellWidth = w > labelWidth(label) ? w : labelWidth(label);
    // The right limit is 2460 - 16 = 2444. Two cells 1200 wide share a row: the second starts at
    // 16 + 1200 + 16 = 1232 and ends at 2432.
    if (at.x + cellWidth > SHEET_WIDTH - MARGIN) newRow(at);
    drawFontText(at.sheet, FONT_SQUARE, at.x, at.y, label, WHITE, 2);
    checkerboard(at.sheet, at.x, at.y + 18, w, h);
    drawPicture(at.sheet, picture, at.x, at.y + 18, scale);
    at.x += cellWidth + MARGIN;
    if (h + 18 > at.rowHeight) at.rowHeight = h + 18;
}

void placeEveryPicture(Layout& at)
{
    sectionTitle(at, "EVERY PICTURE AT 1X");
    for (int i = 0; i < PICTURE_RECIPE_COUNT; ++i) {
        Image picture = PICTURE_RECIPES[i].make();
        const char* name = PICTURE_RECIPES[i].fileName;
        // Drops everything up to the first slash: a/b.png is labelled b.png, and a name without a
        // slash is shown whole.
        place(at, picture, std::strchr(name, '/') != nullptr ? std::strchr(name, '/') + 1 : name, 1);
        UnloadImage(picture);
    }
}

void placeEnlarged(Layout& at, const PreviewPictures& p)
{
    sectionTitle(at, "SMALL PICTURES ENLARGED");
    place(at, p.captain, "CAPTAIN 6X", 6);
    place(at, p.cape, "CAPE 6X", 6);
    place(at, p.sprites, "SPRITES 6X", 6);
    place(at, p.oars, "OARS 4X", 4);
    place(at, p.pumpkin, "PUMPKIN 4X", 4);
    place(at, p.pumpkinAlt, "PUMPKIN ALT 4X", 4);
    place(at, p.candy, "CANDY 4X", 4);
    place(at, p.pumpkinIcon, "PUMPKIN ICON 4X", 4);
    place(at, p.dust, "DUST 4X", 4);
    place(at, p.smoke, "SMOKE 4X", 4);
    place(at, p.chunks, "CHUNKS 2X", 2);
    place(at, p.emoji, "EMOJI 2X", 2);
    place(at, p.skull, "SKULL 2X", 2);
    place(at, p.candyIcon, "CANDY ICON 2X", 2);
}

Image tinted(const Image& picture, Color tint)
{
    Image copy = newPicture(picture.width, picture.height);
    drawTexturePro(copy, picture, Rectangle{0, 0, float(picture.width), float(picture.height)},
                   Rectangle{0, 0, float(picture.width), float(picture.height)}, Vector2{0, 0}, 0.0f, tint);
    return copy;
}

// Drawn at a fractional scale with point sampling, as a far ship is.
Image shrunk(const Image& picture, float scale)
{
    // The conversion to int cuts the fraction off, so 99 pixels at 0.36 become 35. The target
    // rectangle uses the cut size, so the whole source is squeezed in and no edge is lost.
    Image small = newPicture(int(picture.width * scale), int(picture.height * scale));
    drawTexturePro(small, picture, Rectangle{0, 0, float(picture.width), float(picture.height)},
                   Rectangle{0, 0, float(small.width), float(small.height)}, Vector2{0, 0}, 0.0f, WHITE);
    return small;
}

void placeShips(Layout& at, const PreviewPictures& p)
{
    sectionTitle(at, "SHIPS AS COMPOSED");
    struct Variant {
        const char* label;
        bool wrecked;
        int captainFrame;
        int stroke;
        float clock;
        bool enemy;
    };
    // The fields put captainFrame and stroke before clock, while composeShip takes the clock
    // first.
    constexpr Variant VARIANTS[] = {{"PLAYER FRAME 0", false, 0, 0, 1.0f, false},
                                    {"PLAYER FRAME 1", false, 1, 1, 200.0f, false},
                                    {"ENEMY", false, 0, 1, 90.0f, true},
                                    {"ENEMY WRECK", true, 0, 0, 0.0f, true},
                                    {"PLAYER WRECK", true, 0, 0, 0.0f, false}};
    for (const Variant& v : VARIANTS) {
        Image ship = composeShip(p, v.wrecked, v.clock, v.captainFrame, v.stroke);
        // Tinting with WHITE gives the player's ship a separate copy too, so shown and ship can
        // both be unloaded whichever case ran.
        Image shown = v.enemy ? tinted(ship, ENEMY_TINT) : tinted(ship, WHITE);
        place(at, shown, v.label, 1);
        Image far = shrunk(shown, 0.36f);
        place(at, far, "AT 0.36X", 1);
        UnloadImage(far);
        UnloadImage(shown);
        UnloadImage(ship);
    }
    for (int frame = 0; frame < 2; ++frame) {
        Image deck = composeShip(p, false, 120.0f * frame, frame, frame);
        Image crop = newPicture(64, 40);
        // Cuts a 64 x 40 window at (140, 44) out of the ship at its own size; place then enlarges
        // it to 384 x 240.
        drawTexturePro(crop, deck, Rectangle{140, 44, 64, 40}, Rectangle{0, 0, 64, 40}, Vector2{0, 0}, 0.0f, WHITE);
        place(at, crop, frame == 0 ? "DECK 6X" : "DECK FRAME 1 6X", 6);
        UnloadImage(crop);
        UnloadImage(deck);
    }
    Image ship = composeShip(p, false, 30.0f, 0, 0);
    place(at, ship, "PLAYER 3X", 3);
    Image enemy = tinted(ship, ENEMY_TINT);
    place(at, enemy, "ENEMY 3X", 3);
    UnloadImage(enemy);
    UnloadImage(ship);
}

void placeFonts(Layout& at)
{
    sectionTitle(at, "FONTS AT GAME SIZES");
    constexpr int PANEL_W = 1180;
    Image panel = GenImageColor(PANEL_W, 300, NIGHT_DEEP);
    drawFontText(panel, FONT_BUBBLE, 10, 10,
                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 [ ] ' - . ! % , : ? / ( ) + = # & * @", WHITE, 1);
    drawFontText(panel, FONT_BUBBLE, 10, 34, "LIGHT SHOT HIT RATE 066.7 %", YELLOW, 2);
    drawFontText(panel, FONT_BUBBLE, 10, 74, "CANDY LOOTED        01234", SCORE_GREEN, 2);
    drawFontText(panel, FONT_BUBBLE, 10, 120, "INSTRUCTIONS", WHITE, 4);
    drawFontText(panel, FONT_BUBBLE, 10, 200, "abcdefghijklmnopqrstuvwxyz { } ~ ^ _ ` | \\ < > $ ; \"", WHITE, 1);
    drawFontText(panel, FONT_SQUARE, 10, 230, "Z - HEAVY SHOT", WHITE, 2);
    drawFontText(panel, FONT_SQUARE, 10, 245, "X - LIGHT SHOT", WHITE, 2);
    drawFontText(panel, FONT_SQUARE, 10, 260, "ARROWS - MOVE 0123456789 !?.,'-[]%", WHITE, 2);
    place(at, panel, "ON THE PANEL", 1);
    UnloadImage(panel);
    Image sand = GenImageColor(PANEL_W, 120, SAND);
    drawFontText(sand, FONT_BUBBLE, 10, 10, "100   00125   PRESS [Z] TO START", WHITE, 2);
    drawFontText(sand, FONT_SQUARE, 10, 60, "Z - HEAVY SHOT", rgb(255, 255, 255), 2);
    // Alpha 127 is about half, so these lines show faded text on sand beside the opaque line
    // above.
    drawFontText(sand, FONT_SQUARE, 10, 75, "X - LIGHT SHOT", Color{255, 255, 255, 127}, 2);
    drawFontText(sand, FONT_SQUARE, 10, 90, "ARROWS - MOVE", Color{255, 255, 255, 127}, 2);
    place(at, sand, "ON SAND", 1);
    UnloadImage(sand);
}

using ScreenDraw = void (*)(Image&, const PreviewPictures&);

void placeScreens(Layout& at, const PreviewPictures& p)
{
    sectionTitle(at, "SCREENS");
    struct Screen {
        const char* label;
        ScreenDraw draw;
    };
    constexpr Screen SCREENS[] = {{"TITLE", drawTitleScreen},
                                  {"PLAY", drawPlayScreen},
                                  {"INSTRUCTIONS", drawInstructionsScreen},
                                  {"GAME OVER", drawGameOverScreen}};
    for (const Screen& s : SCREENS) {
        Image screen = newPicture(1200, 600);
        s.draw(screen, p);
        place(at, screen, s.label, 1);
        UnloadImage(screen);
    }
}

// Keeps the top rows. One memcpy is enough because the width is unchanged and both pictures hold 4
// bytes per pixel. height must not exceed the sheet's own, or the copy reads past its end.
Image cropped(const Image& sheet, int height)
{
    Image out = newPicture(sheet.width, height);
    std::memcpy(out.data, sheet.data, std::size_t(sheet.width) * std::size_t(height) * 4);
    return out;
}

}  // namespace

// The sections share one layout, so the order of calls is their order down the sheet. The result
// is whatever writePicture reports, and the pictures are unloaded either way.
bool writeContactSheet(const char* fileName)
{
    Image sheet = GenImageColor(SHEET_WIDTH, SHEET_MAX_HEIGHT, BACKGROUND);
    PreviewPictures pictures = makePreviewPictures();
    Layout at{sheet, MARGIN, MARGIN, 0};
    placeEveryPicture(at);
    placeEnlarged(at, pictures);
    placeShips(at, pictures);
    placeFonts(at);
    placeScreens(at, pictures);
    // Closes the last row so at.y lies one margin below it. Without this at.y would still be that
    // row's top, and the crop would cut the row off.
    newRow(at);
    unloadPreviewPictures(pictures);
    Image out = cropped(sheet, at.y < SHEET_MAX_HEIGHT ? at.y : SHEET_MAX_HEIGHT);
    UnloadImage(sheet);
    const std::filesystem::path path(fileName);
    // A bare name such as sheet.png has no parent and goes to the current folder; out/sheet.png
    // splits into out and sheet.png.
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    const bool ok = writePicture(folder.c_str(), path.filename().string().c_str(), out);
    UnloadImage(out);
    return ok;
}
