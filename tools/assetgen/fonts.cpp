// Glyph bodies are drawn as character maps; the dark outline and the thicker shadow under each
// stroke are added by code, so every glyph gets the same rounded, outlined look. Lower case reuses
// the capitals and a few glyphs are mirrors of their partners.
#include "fonts.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int FIRST_CHAR = 32;
constexpr int LAST_CHAR = 126;
// Both ends are included, so this is 95 glyphs, the printable ASCII range with the space first.
constexpr int GLYPH_COUNT = LAST_CHAR - FIRST_CHAR + 1;
constexpr int GLYPHS_PER_ROW = 16;
constexpr int KEY_GAP = 1;  // key pixels at the left and top margins and between cells
// The tallest map, the bubble font's '|', has 11 rows, so at least one nullptr follows each map's
// last row.
constexpr int MAX_ART_ROWS = 12;

// One glyph's character map, with '#' for a body pixel. Rows left out of an initialiser become
// nullptr, which is how artRows finds the end of a map, so a map must not have a gap between its
// strings.
struct GlyphArt {
    char ch;
    int top;  // first body row the map covers
    const char* rows[MAX_ART_ROWS];
};

// The glyph ch has no map of its own: it is drawn from the map of source, flipped left to right.
struct MirrorPair {
    char ch;
    char source;
};

// ---- bubble font: 2-pixel strokes on a 10-row body; row 10 is for descenders ----

constexpr int BUBBLE_BODY_TOP = 3;  // cell row of body row 0: outline above, outline and shadow below
// Body width only. The cell adds an outline column on each side here too, so a space is 7 pixels
// wide.
constexpr int BUBBLE_SPACE_WIDTH = 5;

// clang-format off
constexpr GlyphArt BUBBLE_ART[] = {
    {'!', 0, {"##", "##", "##", "##", "##", "##", "..", "..", "##", "##"}},
    {'"', 0, {"##.##", "##.##", "##.##"}},
    {'#', 1, {".##..##.", "########", "########", ".##..##.", ".##..##.", "########", "########", ".##..##."}},
    {'$', 0, {"..##..", ".#####", "###...", "###...", ".####.", "..####", "...###", "...###", "#####.", "..##.."}},
    {'%', 0, {"##...##", "##..###", "....##.", "...###.", "...##..", "..###..", "..##...", ".###...", "###..##", "##...##"}},
    {'&', 0, {".####..", "##..##.", "##..##.", ".####..", ".###...", "##.##.#", "##..###", "##...##", "#######", ".####.#"}},
    {'\'', 0, {"##", "##", "##"}},
    {'(', 0, {"..##", ".##.", "##..", "##..", "##..", "##..", "##..", "##..", ".##.", "..##"}},
    {'*', 1, {"..##..", "######", ".####.", ".####.", "##..##"}},
    {'+', 2, {"..##..", "..##..", "######", "######", "..##..", "..##.."}},
    {',', 8, {".##", ".##", "##."}},
    {'-', 4, {"#####", "#####"}},
    {'.', 8, {"##", "##"}},
    {'/', 0, {"....##", "....##", "...##.", "...##.", "..##..", "..##..", ".##...", ".##...", "##....", "##...."}},
    {'0', 0, {".####.", "######", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "######", ".####."}},
    {'1', 0, {".###", "####", "..##", "..##", "..##", "..##", "..##", "..##", "..##", "..##"}},
    {'2', 0, {".#####.", "#######", "##...##", ".....##", "....###", "..####.", ".###...", "###....", "#######", "#######"}},
    {'3', 0, {"######.", "#######", ".....##", ".....##", "..####.", "..#####", ".....##", ".....##", "#######", "######."}},
    {'4', 0, {"##...##", "##...##", "##...##", "##...##", "#######", "#######", ".....##", ".....##", ".....##", ".....##"}},
    {'5', 0, {"#######", "#######", "##.....", "##.....", "######.", "#######", ".....##", ".....##", "#######", "######."}},
    {'6', 0, {".######", "#######", "##.....", "##.....", "######.", "#######", "##...##", "##...##", "#######", ".#####."}},
    {'7', 0, {"#######", "#######", ".....##", "....###", "...###.", "..###..", "..##...", "..##...", "..##...", "..##..."}},
    {'8', 0, {".#####.", "#######", "##...##", "##...##", ".#####.", "#######", "##...##", "##...##", "#######", ".#####."}},
    {'9', 0, {".#####.", "#######", "##...##", "##...##", "#######", ".######", ".....##", ".....##", "#######", "######."}},
    {':', 2, {"##", "##", "..", "..", "..", "##", "##"}},
    {';', 2, {".##", ".##", "...", "...", "...", ".##", ".##", "##."}},
    {'<', 0, {".....", "...##", "..##.", ".##..", "##...", "##...", ".##..", "..##.", "...##"}},
    {'=', 2, {"######", "######", "......", "......", "######", "######"}},
    {'?', 0, {".#####.", "#######", "##...##", ".....##", "...###.", "..###..", "..##...", ".......", "..##...", "..##..."}},
    {'@', 0, {".######.", "########", "##....##", "##.#####", "##.##.##", "##.#####", "##.####.", "##......", "########", ".######."}},
    {'A', 0, {"..###..", ".#####.", "##...##", "##...##", "##...##", "#######", "#######", "##...##", "##...##", "##...##"}},
    {'B', 0, {"######.", "#######", "##...##", "##...##", "######.", "######.", "##...##", "##...##", "#######", "######."}},
    {'C', 0, {".######", "#######", "##.....", "##.....", "##.....", "##.....", "##.....", "##.....", "#######", ".######"}},
    {'D', 0, {"#####..", "######.", "##..###", "##...##", "##...##", "##...##", "##...##", "##..###", "######.", "#####.."}},
    {'E', 0, {"######", "######", "##....", "##....", "#####.", "#####.", "##....", "##....", "######", "######"}},
    {'F', 0, {"######", "######", "##....", "##....", "#####.", "#####.", "##....", "##....", "##....", "##...."}},
    {'G', 0, {".######", "#######", "##.....", "##.....", "##..###", "##..###", "##...##", "##...##", "#######", ".#####."}},
    {'H', 0, {"##...##", "##...##", "##...##", "##...##", "#######", "#######", "##...##", "##...##", "##...##", "##...##"}},
    {'I', 0, {"##", "##", "##", "##", "##", "##", "##", "##", "##", "##"}},
    {'J', 0, {"....##", "....##", "....##", "....##", "....##", "....##", "##..##", "##..##", "######", ".####."}},
    {'K', 0, {"##...##", "##..###", "##.###.", "#####..", "####...", "####...", "#####..", "##.###.", "##..###", "##...##"}},
    {'L', 0, {"##....", "##....", "##....", "##....", "##....", "##....", "##....", "##....", "######", "######"}},
    {'M', 0, {"##.....##", "###...###", "####.####", "##.###.##", "##..#..##", "##.....##", "##.....##", "##.....##", "##.....##", "##.....##"}},
    {'N', 0, {"##...##", "###..##", "###..##", "####.##", "##.####", "##.####", "##..###", "##..###", "##...##", "##...##"}},
    {'O', 0, {".#####.", "#######", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "#######", ".#####."}},
    {'P', 0, {"######.", "#######", "##...##", "##...##", "#######", "######.", "##.....", "##.....", "##.....", "##....."}},
    {'Q', 0, {".#####.", "#######", "##...##", "##...##", "##...##", "##...##", "##.#.##", "##.####", "#######", ".######"}},
    {'R', 0, {"######.", "#######", "##...##", "##...##", "#######", "######.", "##.###.", "##..###", "##...##", "##...##"}},
    {'S', 0, {".######", "#######", "##.....", "##.....", "######.", ".######", ".....##", ".....##", "#######", "######."}},
    {'T', 0, {"######", "######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##.."}},
    {'U', 0, {"##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "#######", ".#####."}},
    {'V', 0, {"##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "###.###", ".#####.", "..###..", "..###.."}},
    {'W', 0, {"##.....##", "##.....##", "##.....##", "##.....##", "##..#..##", "##.###.##", "#########", "####.####", "###...###", "##.....##"}},
    {'X', 0, {"##...##", "##...##", ".##.##.", ".#####.", "..###..", "..###..", ".#####.", ".##.##.", "##...##", "##...##"}},
    {'Y', 0, {"##..##", "##..##", "##..##", "######", ".####.", "..##..", "..##..", "..##..", "..##..", "..##.."}},
    {'Z', 0, {"#######", "#######", "....###", "...###.", "..###..", ".###...", "###....", "##.....", "#######", "#######"}},
    {'[', 0, {"####", "####", "##..", "##..", "##..", "##..", "##..", "##..", "####", "####"}},
    {'^', 0, {"..##..", ".####.", "##..##"}},
    {'_', 9, {"#######", "#######"}},
    {'`', 0, {"##.", ".##"}},
    {'{', 0, {"...##", "..##.", "..##.", "..##.", "###..", "###..", "..##.", "..##.", "..##.", "...##"}},
    {'|', 0, {"##", "##", "##", "##", "##", "##", "##", "##", "##", "##", "##"}},
    {'~', 3, {".###..#", "#######", "#..###."}},
};
// clang-format on

// ---- square font: 5 x 5 capitals on a 7-row cell, rimmed in dark ----

constexpr int SQUARE_BODY_TOP = 1;
// With the two rim columns the square font's space is 5 pixels wide.
constexpr int SQUARE_SPACE_WIDTH = 3;

// clang-format off
constexpr GlyphArt SQUARE_ART[] = {
    {'!', 0, {"#", "#", "#", ".", "#"}},
    {'"', 0, {"#.#", "#.#"}},
    {'#', 0, {".#.#.", "#####", ".#.#.", "#####", ".#.#."}},
    {'$', 0, {".####", "#.#..", ".###.", "..#.#", "####."}},
    {'%', 0, {"#...#", "...#.", "..#..", ".#...", "#...#"}},
    {'&', 0, {".#...", "#.#..", ".#.#.", "#..#.", ".##.#"}},
    {'\'', 0, {"#", "#"}},
    {'(', 0, {".#", "#.", "#.", "#.", ".#"}},
    {'*', 1, {"#.#", ".#.", "#.#"}},
    {'+', 1, {".#.", "###", ".#."}},
    {',', 3, {".#", ".#", "#."}},
    {'-', 2, {"###"}},
    {'.', 4, {"#"}},
    {'/', 0, {"....#", "...#.", "..#..", ".#...", "#...."}},
    {'0', 0, {".###.", "#..##", "#.#.#", "##..#", ".###."}},
    {'1', 0, {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', 0, {"####.", "....#", ".###.", "#....", "#####"}},
    {'3', 0, {"####.", "....#", ".###.", "....#", "####."}},
    {'4', 0, {"#..#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', 0, {"#####", "#....", "####.", "....#", "####."}},
    {'6', 0, {".###.", "#....", "####.", "#...#", ".###."}},
    {'7', 0, {"#####", "....#", "...#.", "..#..", "..#.."}},
    {'8', 0, {".###.", "#...#", ".###.", "#...#", ".###."}},
    {'9', 0, {".###.", "#...#", ".####", "....#", ".###."}},
    {':', 1, {"#", ".", "#"}},
    {';', 1, {".#", "..", ".#", "#."}},
    {'<', 0, {"..#", ".#.", "#..", ".#.", "..#"}},
    {'=', 1, {"###", "...", "###"}},
    {'?', 0, {"###.", "...#", ".##.", "....", ".#.."}},
    {'@', 0, {".###.", "#.###", "#.#.#", "#.##.", ".####"}},
    {'A', 0, {".###.", "#...#", "#####", "#...#", "#...#"}},
    {'B', 0, {"####.", "#...#", "####.", "#...#", "####."}},
    {'C', 0, {".####", "#....", "#....", "#....", ".####"}},
    {'D', 0, {"####.", "#...#", "#...#", "#...#", "####."}},
    {'E', 0, {"#####", "#....", "####.", "#....", "#####"}},
    {'F', 0, {"#####", "#....", "####.", "#....", "#...."}},
    {'G', 0, {".####", "#....", "#.###", "#...#", ".###."}},
    {'H', 0, {"#...#", "#...#", "#####", "#...#", "#...#"}},
    {'I', 0, {"###", ".#.", ".#.", ".#.", "###"}},
    {'J', 0, {"....#", "....#", "....#", "#...#", ".###."}},
    {'K', 0, {"#...#", "#..#.", "###..", "#..#.", "#...#"}},
    {'L', 0, {"#....", "#....", "#....", "#....", "#####"}},
    {'M', 0, {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
    {'N', 0, {"#...#", "##..#", "#.#.#", "#..##", "#...#"}},
    {'O', 0, {".###.", "#...#", "#...#", "#...#", ".###."}},
    {'P', 0, {"####.", "#...#", "####.", "#....", "#...."}},
    {'Q', 0, {".###.", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', 0, {"####.", "#...#", "####.", "#..#.", "#...#"}},
    {'S', 0, {".####", "#....", ".###.", "....#", "####."}},
    {'T', 0, {"#####", "..#..", "..#..", "..#..", "..#.."}},
    {'U', 0, {"#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', 0, {"#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', 0, {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {'X', 0, {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'Y', 0, {"#...#", ".#.#.", "..#..", "..#..", "..#.."}},
    {'Z', 0, {"#####", "...#.", "..#..", ".#...", "#####"}},
    {'[', 0, {"##", "#.", "#.", "#.", "##"}},
    {'^', 0, {".#.", "#.#"}},
    {'_', 4, {"#####"}},
    {'`', 0, {"#.", ".#"}},
    {'{', 0, {".##", ".#.", "#..", ".#.", ".##"}},
    {'|', 0, {"#", "#", "#", "#", "#"}},
    {'~', 1, {".#.#", "#.#."}},
};
// clang-format on

constexpr MirrorPair MIRRORS[] = {{')', '('}, {'>', '<'}, {'\\', '/'}, {']', '['}, {'}', '{'}};

// addBubbleShadow tells body from outline by red value: both body tones must stay above 200 (255
// and 220 here) and the edge must stay below it (30), or the lower rim is lost or misplaced.
constexpr Color BUBBLE_LIGHT = rgb(255, 255, 255);
constexpr Color BUBBLE_SHADE = rgb(220, 214, 236);
constexpr Color BUBBLE_EDGE = rgb(30, 16, 40);
constexpr Color SQUARE_LIGHT = rgb(255, 255, 255);
constexpr Color SQUARE_SHADOW = rgb(24, 14, 32);

// What differs between the fonts when a glyph is looked up and measured. The art pointer refers to
// the constant tables above, so a style owns nothing and can be shared freely.
struct FontStyle {
    const GlyphArt* art;
    int artCount;
    int cellHeight;
    int bodyTop;
    int spaceWidth;
};

// The count is taken from the table's size, so a glyph added to the table is found without any
// other change.
constexpr FontStyle BUBBLE_STYLE{BUBBLE_ART, int(sizeof BUBBLE_ART / sizeof BUBBLE_ART[0]), BUBBLE_BASE_SIZE,
                                 BUBBLE_BODY_TOP, BUBBLE_SPACE_WIDTH};
constexpr FontStyle SQUARE_STYLE{SQUARE_ART, int(sizeof SQUARE_ART / sizeof SQUARE_ART[0]), SQUARE_BASE_SIZE,
                                 SQUARE_BODY_TOP, SQUARE_SPACE_WIDTH};

// Any kind other than FONT_BUBBLE gets the square style. makeCell makes the same choice on its
// own, so a third font would need a branch in both.
const FontStyle& styleOf(FontKind font) { return font == FONT_BUBBLE ? BUBBLE_STYLE : SQUARE_STYLE; }

// The result of a lookup: which map to draw and whether to flip it. It points into a style's table
// and never needs freeing.
struct GlyphShape {
    const GlyphArt* art;  // nullptr for the space
    bool mirrored;
};

// Matches the character exactly, with no folding of case and no mirrors; shapeOf adds those. A
// linear search is enough for tables of this size, and if a character were listed twice the first
// entry would win.
const GlyphArt* findArt(const FontStyle& style, char c)
{
    for (int i = 0; i < style.artCount; ++i) {
        if (style.art[i].ch == c) return &style.art[i];
    }
    return nullptr;
}

// Tries the space, then a map for the capital, then a mirror. 'a' is drawn from the map of 'A';
// ')' has no map, so it takes the map of '(' with mirrored set. A character that fits none of
// these ends the program, and since makeSheet asks for each character from 32 to 126, a hole in a
// table shows up as soon as a sheet is built.
GlyphShape shapeOf(const FontStyle& style, char c)
{
    if (c == ' ') return GlyphShape{nullptr, false};
    // The cast matters where char is signed: toupper is undefined for negative values other than
    // EOF.
    const char upper = char(std::toupper((unsigned char)c));
    if (const GlyphArt* art = findArt(style, upper)) return GlyphShape{art, false};
    for (const MirrorPair& pair : MIRRORS) {
        // The source must have a map in both tables. If it had none, art would be nullptr and the
        // character would silently come out as a space.
        if (pair.ch == c) return GlyphShape{findArt(style, pair.source), true};
    }
    std::fprintf(stderr, "assetgen: no glyph drawn for character %d\n", c);
    std::exit(1);
}

// Counts rows up to the first nullptr. The bound is tested first, so a map that filled all 12
// slots would not be read past its end.
int artRows(const GlyphArt& art)
{
    int rows = 0;
    while (rows < MAX_ART_ROWS && art.rows[rows] != nullptr) ++rows;
    return rows;
}

// The map refers to the rows inside art rather than copying them, so art must outlive it. That
// holds for the constant tables, but a GlyphArt built on the stack must not be returned this way.
CharMap artMap(const GlyphArt& art) { return CharMap{art.rows, artRows(art)}; }

// Leaves out the outline, for which the cell makers add one column on each side: the bubble 'I'
// has a body 2 wide and a cell 4 wide.
int bodyWidth(const FontStyle& style, GlyphShape shape)
{
    return shape.art == nullptr ? style.spaceWidth : mapWidth(artMap(*shape.art));
}

// The bubble body is white, its lower rows a touch darker so the letters look rounded.
void drawBubbleBody(Image& cell, const GlyphArt& art, bool mirrored)
{
    constexpr PaletteEntry LIGHT[] = {{'#', BUBBLE_LIGHT}};
    constexpr PaletteEntry SHADE[] = {{'#', BUBBLE_SHADE}};
    const CharMap map = artMap(art);
    // Each map row is drawn as a map of its own, because the palette depends on the row. The test
    // uses the row within the body, not within the map: '=' starts at body row 2, so its upper bar
    // (rows 2 and 3) is light and its lower bar (rows 6 and 7) is shaded, while a comma, starting
    // at row 8, is shaded throughout.
    for (int row = 0; row < map.rowCount; ++row) {
        const int bodyRow = art.top + row;
        const CharMap line{&map.rows[row], 1};
        drawCharMap(cell, 1, BUBBLE_BODY_TOP + bodyRow, line, paletteOf(bodyRow >= 6 ? SHADE : LIGHT), 1, mirrored);
    }
}

// Edge pixels straight under an edge that closes a stroke's bottom: a thicker lower rim.
void addBubbleShadow(Image& cell)
{
    // Works from the bottom up, so the two rows tested above a pixel are still as addOutline left
    // them. It stops at row 2 because it looks two rows up.
    for (int y = cell.height - 1; y >= 2; --y) {
        for (int x = 0; x < cell.width; ++x) {
            const Color above = pixelAt(cell, x, y - 1);
            const Color body = pixelAt(cell, x, y - 2);
            const bool aboveIsEdge = above.a == 255 && above.r == BUBBLE_EDGE.r && above.g == BUBBLE_EDGE.g;
            const bool bodyOverEdge = body.a == 255 && body.r > 200;
            // Only a clear pixel is filled, so body and outline are never overwritten. In ':' the
            // dots are three rows apart: the outline takes cell rows 7 and 9, and row 8, with edge
            // above it and body above that, is filled as the upper dot's shadow. In '=' the gap is
            // two rows, both already outline, so nothing is added there.
            if (pixelAt(cell, x, y).a == 0 && aboveIsEdge && bodyOverEdge) setPixel(cell, x, y, BUBBLE_EDGE);
        }
    }
}

// Builds one glyph in a cell of its own, which the caller must unload. The order is fixed: the
// outline grows from the finished body, and the shadow looks for the outline. The lowest body row
// a map may use is 10: it lands on cell row 13, its outline on 14 and its shadow on 15, the last
// row of the cell.
Image makeBubbleCell(char c)
{
    const GlyphShape shape = shapeOf(BUBBLE_STYLE, c);
    Image cell = newPicture(bodyWidth(BUBBLE_STYLE, shape) + 2, BUBBLE_BASE_SIZE);
    // A space stays fully transparent but keeps its width, so it still moves the pen and takes up
    // its place on the sheet.
    if (shape.art == nullptr) return cell;
    drawBubbleBody(cell, *shape.art, shape.mirrored);
    addOutline(cell, 0, 0, cell.width, cell.height, BUBBLE_EDGE, false);
    addBubbleShadow(cell);
    return cell;
}

// A full dark rim rather than a drop shadow: the HUD prints this font at half opacity over
// bright sand, where only a rim keeps it readable.
Image makeSquareCell(char c)
{
    const GlyphShape shape = shapeOf(SQUARE_STYLE, c);
    // The body's five rows fall on cell rows 1 to 5, which leaves rows 0 and 6 for the rim. The
    // comma's tail uses body row 5 and so reaches row 6; a map going any lower would leave the
    // cell.
    Image cell = newPicture(bodyWidth(SQUARE_STYLE, shape) + 2, SQUARE_BASE_SIZE);
    if (shape.art == nullptr) return cell;
    constexpr PaletteEntry LIGHT[] = {{'#', SQUARE_LIGHT}};
    // Unlike the bubble body this has a single tone, so the whole map can be drawn in one call.
    drawCharMap(cell, 1, SQUARE_BODY_TOP + shape.art->top, artMap(*shape.art), paletteOf(LIGHT), 1, shape.mirrored);
    addOutline(cell, 0, 0, cell.width, cell.height, SQUARE_SHADOW, true);
    return cell;
}

Image makeCell(FontKind font, char c) { return font == FONT_BUBBLE ? makeBubbleCell(c) : makeSquareCell(c); }

// Lays the cells out in two passes. The sheet must be created at its final width, and glyph widths
// vary, so the first pass builds the cells only to find the widest row and the second builds them
// again to copy them in. The caller owns the returned image.
Image makeSheet(FontKind font)
{
    const int cellHeight = styleOf(font).cellHeight;
    // Rounds up: (95 + 15) / 16 gives 6 rows, the last holding only 15 glyphs, which is why the
    // loops below also stop at GLYPH_COUNT.
    const int rows = (GLYPH_COUNT + GLYPHS_PER_ROW - 1) / GLYPHS_PER_ROW;
    int widest = 0;
    for (int row = 0; row < rows; ++row) {
        int width = KEY_GAP;
        for (int i = row * GLYPHS_PER_ROW; i < GLYPH_COUNT && i < (row + 1) * GLYPHS_PER_ROW; ++i) {
            const Image cell = makeCell(font, char(FIRST_CHAR + i));
            width += cell.width + KEY_GAP;
            UnloadImage(cell);
        }
        if (width > widest) widest = width;
    }
    // The key colour is laid down first, so the margins, the gaps and the space to the right of
    // shorter rows need no drawing. Each row adds its cell height plus one gap: the bubble sheet
    // is 1 + 6 * 17 = 103 pixels high, the square one 1 + 6 * 8 = 49.
    Image sheet = GenImageColor(widest, KEY_GAP + rows * (cellHeight + KEY_GAP), MAGENTA);
    for (int row = 0; row < rows; ++row) {
        int x = KEY_GAP;
        const int y = KEY_GAP + row * (cellHeight + KEY_GAP);
        for (int i = row * GLYPHS_PER_ROW; i < GLYPH_COUNT && i < (row + 1) * GLYPHS_PER_ROW; ++i) {
            const Image cell = makeCell(font, char(FIRST_CHAR + i));
            // Copied, not blended: the cell's transparent pixels must replace the key colour.
            for (int cy = 0; cy < cell.height; ++cy) {
                for (int cx = 0; cx < cell.width; ++cx) setPixel(sheet, x + cx, y + cy, pixelAt(cell, cx, cy));
            }
            x += cell.width + KEY_GAP;
            UnloadImage(cell);
        }
    }
    return sheet;
}

// Scales each channel by tint / 255, rounding down: 200 under a tint of 128 gives 100. A white
// opaque tint changes nothing. Alpha is scaled too, so clear pixels stay clear and a half
// transparent tint fades body and outline alike.
Color multiply(Color c, Color tint)
{
    return Color{(unsigned char)(c.r * tint.r / 255), (unsigned char)(c.g * tint.g / 255),
                 (unsigned char)(c.b * tint.b / 255), (unsigned char)(c.a * tint.a / 255)};
}

}  // namespace

Image makeBubbleFont() { return makeSheet(FONT_BUBBLE); }
Image makeSquareFont() { return makeSheet(FONT_SQUARE); }

// Builds each glyph's cell afresh, tints it and blends it in, so text can lie over an existing
// picture. Everything stays on one line, as y never changes.
int drawFontText(Image& picture, FontKind font, int x, int y, const char* text, Color tint, int scale)
{
    int pen = x;
    for (const char* p = text; *p != '\0'; ++p) {
        // Replacing these keeps shapeOf from ending the program over a stray character. The test
        // works on bytes and holds whether char is signed or not: a newline becomes one '?', and a
        // two-byte UTF-8 letter becomes two.
        const char c = (*p < FIRST_CHAR || *p > LAST_CHAR) ? '?' : *p;
        const Image cell = makeCell(font, c);
        for (int cy = 0; cy < cell.height; ++cy) {
            for (int cx = 0; cx < cell.width; ++cx) {
                const Color color = multiply(pixelAt(cell, cx, cy), tint);
                // Each cell pixel becomes a square of scale by scale pixels, which keeps the edges
                // hard.
                for (int by = 0; by < scale; ++by) {
                    for (int bx = 0; bx < scale; ++bx)
                        blendPixel(picture, pen + cx * scale + bx, y + cy * scale + by, color);
                }
            }
        }
        // The gap of 1 is not scaled. An 'I' drawn from x = 10 at scale 3 is 4 * 3 = 12 wide and
        // leaves the pen at 23. The gap also follows the last glyph, so the returned position lies
        // one pixel beyond the text's cells.
        pen += cell.width * scale + 1;
        UnloadImage(cell);
    }
    return pen;
}

// Searches the table directly, so unlike shapeOf it neither folds case nor mirrors: 'a', ')' and
// the space all give the empty map instead of ending the program. The glyph's top offset is not
// passed on, which loses nothing for capitals, since they all start at body row 0. The rows belong
// to the constant table and must not be freed.
CharMap bubbleLetterBody(char c)
{
    const GlyphArt* art = findArt(BUBBLE_STYLE, c);
    if (art == nullptr) return CharMap{nullptr, 0};
    return artMap(*art);
}
