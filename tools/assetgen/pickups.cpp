// Pumpkin shots, the wrapped candy and the HUD icons. The icons are drawn at twice the map size,
// so their pixels match the HUD numbers, which are printed at twice the bubble font's size.
#include "pickups.h"

#include "palette.h"

namespace {

// Turns character maps into finished pictures: a map is looked up through one shared colour table,
// drawn, outlined in INK and centred in a transparent-edged square. Two paths do this, one at map
// size for sprites and one that doubles the outlined result for icons, and the candy map goes
// through both. The table's keys are case-sensitive: the capital is the lighter tone for o, g, y,
// p and v, but 'W' is darker than 'w'. The make functions at the end only choose a map and a size,
// and hand the caller a new Image to unload.
constexpr PaletteEntry PICKUP_COLOURS[] = {
    {'o', PUMPKIN},          {'O', PUMPKIN_LIGHT}, {'r', PUMPKIN_DARK}, {'G', STEM},
    {'g', STEM_DARK},        {'y', CANDLE},        {'Y', CANDLE_HOT},   {'p', CANDY_PINK},
    {'P', CANDY_PINK_LIGHT}, {'v', PLUM},          {'V', LILAC},        {'w', BONE_LIGHT},
    {'b', BONE_MID},         {'k', INK},           {'e', EMBER},        {'W', BONE},
    {'d', PUMPKIN_DEEP},
};

// clang-format off
constexpr const char* SMALL_PUMPKIN[] = {
    "........Gg......",
    ".......GG.......",
    "....oorGGroo....",
    "..oOorOOoorOoo..",
    ".oOOorOooorOoor.",
    "oOOoorOooorOooor",
    "oOooorooooroooor",
    "oOooorooooroooor",
    "ooooorooooroooor",
    "ooooorooooroooor",
    "roooorooooroorrr",
    "rrooorooooroorrr",
    ".rroorooooroorr.",
    "..rrorooooorrr..",
    "....rrrrrrrr....",
};
// clang-format on

// clang-format off
constexpr const char* JACK_O_LANTERN[] = {
    ".............Gg...........",
    "............GG............",
    "............Gg............",
    ".........oorGgor..........",
    "......oooorOoorooor.......",
    "....ooooorOoooorooorr.....",
    "...oOOooorOoooorooooor....",
    "..oOOoddrOooooooroddoor...",
    ".oOOodyydOoooooordyydorr..",
    ".oOodyyyydoooooodyyyydor..",
    "oOOdyyYYyydoooodyyYYyydor.",
    "oOooddddddooddooddddddoor.",
    "oOooooorooodyydooroooooor.",
    "oOoooooroodyYYydoroooooor.",
    "oOooddoroooddddoorooddoor.",
    "ooodyydddooddddoodddyydor.",
    "oooodyyyyddyyyyddyyyydoor.",
    "ooooodyyyyYYYYYYyyyydooor.",
    ".oooooddyyyyddyyyyddooor..",
    ".oooooooddyyyyyyddoooorr..",
    "..ooooooroddddddrooooor...",
    "...oooooorooooorooooor....",
    "....rrrrrrrrrrrrrrrrr.....",
    "......rrrrrrrrrrrrr.......",
    ".........rrrrrrr..........",
};
// clang-format on

// clang-format off
constexpr const char* CANDY[] = {
    ".vV..................Vv.",
    "vVVv......pppp......vVVv",
    "vVVVv...pPPpppPp...vVVVv",
    "vVVVVv.pPPppppPPp.vVVVVv",
    ".vVVVvvpPppppPPppvvVVVv.",
    "..vVvvPpppppPPpppPvvVv..",
    "...vvvPppppPPppppPvvv...",
    "...vvvPpppPPppppPPvvv...",
    "..vVvvPppPPppppPPpvvVv..",
    ".vVVVvvpPPppppPPpvvVVVv.",
    "vVVVVv.pppppPPppp.vVVVVv",
    "vVVVv...ppppPppp...vVVVv",
    "vVVv......pppp......vVVv",
    ".vV..................Vv.",
};
// clang-format on

// clang-format off
constexpr const char* SKULL[] = {
    "........wwwwwwwwww........",
    ".....wwwwwwwwwwwwwwww.....",
    "...wwwwwwwwwwwwwwwwwwww...",
    "..wwwwwwwwwwwwwwwwwwwwbb..",
    ".wwWWwwwwwwwwwwwwwwwwwwbb.",
    ".wWWwwwwwwwwwwwwwwwwwwwbb.",
    "wwWwwwwwwwwwwwwwwwwwwwwwbb",
    "wwWwwwwwwwwwwwwwwwwwwwwwbb",
    "wwwwwwwwwwwwwwwwwwwwwwwwbb",
    "wwwwkkkkkwwwwwwwwkkkkkwwbb",
    "wwwkkkkkkkwwwwwwkkkkkkkwbb",
    "wwwkkkeekkwwwwwwkkeekkkwbb",
    "wwwkkkeekkwwwwwwkkeekkkwbb",
    ".wwkkkkkkkwwwwwwkkkkkkkbb.",
    ".wwwkkkkkwwwkkwwwkkkkkwbb.",
    "..wwwwwwwwwkkkkwwwwwwwbb..",
    "...wwwwwwwwkkkkwwwwwwbb...",
    "....bwwwwwwwwwwwwwwwwb....",
    ".....wwkwkwkwkwkwkwbb.....",
    ".....wwkwkwkwkwkwkwbb.....",
    "......wwwwwwwwwwwwwb......",
    "........bbbbbbbbbb........",
};
// clang-format on

// clang-format off
constexpr const char* PUMPKIN_BADGE[] = {
    "......Gg......",
    ".....GG.......",
    "...orOGGoro...",
    ".oOorOOoorOoo.",
    "oOOorOooorOoor",
    "oOooroooorooor",
    "ooooroooorooor",
    "ooooroooorooor",
    "rooorooooroorr",
    "rrooroooororrr",
    ".rrorooooorrr.",
    "...rrrrrrrr...",
};
// clang-format on

// A map drawn at one pixel per character, outlined, centred in a size x size picture.
Image spriteFromMap(CharMap map, int size)
{
    Image picture = newPicture(size, size);
    // Integer division puts an odd spare pixel on the right or bottom. The 26 x 25 lantern in a 32
    // picture lands at x 3, y 3, leaving 3 columns on the right and 4 rows below.
    const int x = (size - mapWidth(map)) / 2;
    const int y = (size - map.rowCount) / 2;
    drawCharMap(picture, x, y, map, paletteOf(PICKUP_COLOURS));
    // The outline comes after the map because it follows the drawn shape. A map needs at least one
    // spare pixel on each side of the picture to leave room for it.
    addOutline(picture, 0, 0, size, size, INK, false);
    return picture;
}

// The same, outlined at map size first and then doubled.
Image iconFromMap(CharMap map, int width, int height)
{
    const int mapW = mapWidth(map);
    // The extra two pixels each way leave a one-pixel border around the map, which is drawn at 1,
    // 1, so the outline has room on all four sides.
    Image small = newPicture(mapW + 2, map.rowCount + 2);
    drawCharMap(small, 1, 1, map, paletteOf(PICKUP_COLOURS));
    // Outlining before the enlargement makes the line two pixels thick in the icon, matching the
    // doubled map pixels. Done afterwards, it would be one thin pixel around coarse blocks.
    addOutline(small, 0, 0, small.width, small.height, INK, false);
    Image picture = newPicture(width, height);
    // The last argument is the scale, so the offsets use twice the small size. The 24 x 14 candy
    // becomes 26 x 16 with its border, then 52 x 32, and sits at 6, 16 in a 64 x 64 icon.
    drawPicture(picture, small, (width - 2 * small.width) / 2, (height - 2 * small.height) / 2, 2);
    // The small picture is only a step on the way. Its pixels are released here, after they have
    // been copied, while the larger picture passes to the caller.
    UnloadImage(small);
    return picture;
}

}  // namespace

Image makePumpkin() { return spriteFromMap(mapOf(SMALL_PUMPKIN), 32); }
Image makePumpkinAlt() { return spriteFromMap(mapOf(JACK_O_LANTERN), 32); }
Image makeCandy() { return spriteFromMap(mapOf(CANDY), 32); }
Image makeCandyIcon() { return iconFromMap(mapOf(CANDY), 64, 64); }
Image makeSkullIcon() { return iconFromMap(mapOf(SKULL), 64, 64); }
// The badge map is 14 x 12, so with border and doubling it takes 32 x 28 and fills the full width.
// One more column would make it 34 wide and give a negative x offset.
Image makePumpkinIcon() { return iconFromMap(mapOf(PUMPKIN_BADGE), 32, 32); }
