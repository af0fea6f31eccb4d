// The people and gear on a ship: the vampire captain and his cape, the oars, the crew figure.
// Maps hold the fills only; the dark outline is added around each frame afterwards.
#include "crew.h"

#include "palette.h"

namespace {

constexpr Color HAT = rgb(40, 24, 56);

constexpr PaletteEntry CREW_COLOURS[] = {
    {'n', HAT},         {'N', NIGHT_LIGHT}, {'y', GOLD},       {'s', VAMPIRE_SKIN}, {'S', VAMPIRE_SHADE},
    {'e', BLOOD_LIGHT}, {'w', BONE_LIGHT},  {'W', BONE_LIGHT}, {'b', BONE},         {'k', INK},
    {'R', BLOOD},       {'r', BLOOD_DARK},  {'c', STEEL},      {'C', STEEL_DARK},   {'h', VAMPIRE_SKIN},
    {'v', PLUM},        {'m', NIGHT_LIGHT}, {'l', BONE},       {'d', BONE_DARK},    {'H', BONE_LIGHT},
};

// The same crew map with green ghoul skin instead of bare bone.
constexpr PaletteEntry GHOUL_COLOURS[] = {
    {'w', GHOUL_SKIN}, {'b', GHOUL_SHADE}, {'W', BONE_LIGHT}, {'k', INK},
    {'r', BLOOD},      {'R', BLOOD},       {'v', STEM_DARK},  {'n', NIGHT},
};

// Facing right, cutlass held forward; the ship's rail hides him from the belt down.
// clang-format off
constexpr const char* CAPTAIN_FORWARD[] = {
    "....nnnnn.....",
    "...nnnnnnn....",
    ".nnyyyyyyynn..",
    "nnnnnnnnnnnnn.",
    "...kkssssss...",
    "...ksssseSs...",
    "...kssssssss..",
    "...kSssskwk...",
    "..rRRSsssS...c",
    ".rRRnnRRRR..cC",
    ".nnnnbnnnhhcC.",
    ".nNnnnbnnnh...",
    ".nNnnnnnnn....",
    ".nNnnnbnnn....",
    ".nnnnnnnnn....",
};
// clang-format on

// Cutlass raised high, fangs bared.
// clang-format off
constexpr const char* CAPTAIN_RAISED[] = {
    "....nnnnn...c.",
    "...nnnnnnn..cC",
    ".nnyyyyyyynncC",
    "nnnnnnnnnnnncC",
    "...kkssssss.cC",
    "...ksssseSs.cC",
    "...kssssssssc.",
    "...kSsswkwkyyy",
    "..rRRSsssShh..",
    ".rRRnnRRRRnn..",
    ".nnnnbnnnnn...",
    ".nNnnnbnnn....",
    ".nNnnnnnnn....",
    ".nNnnnbnnn....",
    ".nnnnnnnnn....",
};
// clang-format on

// Streams back from the collar (right) with a bat-wing hem; red lining on top.
// clang-format off
constexpr const char* CAPE[] = {
    "R...............",
    "RRR.............",
    "nRRRR...........",
    "nnRRRRR.........",
    "nnnnRRRRR.......",
    ".nnmnnRRRRR.....",
    ".nnnmmnnRRRRRRRR",
    "..nnnnmmnnnnRRRR",
    "..n.nnnnmmnnnnnR",
    ".....nnnnnmmnnnn",
    "......n.nnnnnnnn",
    "..........n.nnnn",
    "..............nn",
};
// clang-format on

// The oar from its port (top) to the blade in the sand; the other stroke is its mirror.
// clang-format off
constexpr const char* OAR[] = {
    "............ld",
    "............ld",
    "............ld",
    "...........ld.",
    "...........ld.",
    "..........ld..",
    "..........ld..",
    "..........ld..",
    ".........ld...",
    ".........ld...",
    "........ld....",
    "........ld....",
    "........ld....",
    ".......ld.....",
    ".......ld.....",
    "......ld......",
    "......ld......",
    "......ld......",
    ".....lld......",
    "....Hlld......",
    "...Hllld......",
    "...Hllld......",
    "..Hllld.......",
    "..Hllld.......",
    ".Hllld........",
    ".Hllld........",
    ".llld.........",
    "..ld..........",
};
// clang-format on

// A skeleton deckhand in a striped shirt, arms flung up as he goes overboard.
// clang-format off
constexpr const char* DECKHAND[] = {
    ".bb.rrrrrr.bb.",
    ".b.rRRRRRRr.b.",
    ".b..wwwwww..b.",
    ".b..wkwwkw..b.",
    ".b..wwkkww..b.",
    ".bb..wkkw..bb.",
    "..bbvvvvvvbb..",
    "...WWWWWWWW...",
    "...vvvvvvvv...",
    "...WWWWWWWW...",
    "...nnnnnnnn...",
    "..nnn....nnn..",
    "..bb......bb..",
    ".bbb......bbb.",
};
// clang-format on

constexpr int OAR_X = 3;  // the oar map's left column in frame 0; its port sits at columns 15 and 16
constexpr int OAR_Y = 1;

void outlineFrame(Image& picture, int frame, int size) { addOutline(picture, frame * size, 0, size, size, INK, false); }

void drawCaptainFrame(Image& picture, int x, CharMap map)
{
    drawCharMap(picture, x + 1, 1, map, paletteOf(CREW_COLOURS));
    outlineFrame(picture, x / 16, 16);
}

}  // namespace

Image makeCaptain()
{
    Image picture = newPicture(32, 16);
    drawCaptainFrame(picture, 0, mapOf(CAPTAIN_FORWARD));
    drawCaptainFrame(picture, 16, mapOf(CAPTAIN_RAISED));
    return picture;
}

Image makeCape()
{
    Image picture = newPicture(16, 16);
    drawCharMap(picture, 0, 3, mapOf(CAPE), paletteOf(CREW_COLOURS));
    outlineFrame(picture, 0, 16);
    return picture;
}

Image makeOars()
{
    Image picture = newPicture(64, 32);
    const int width = mapWidth(mapOf(OAR));
    drawCharMap(picture, OAR_X, OAR_Y, mapOf(OAR), paletteOf(CREW_COLOURS));
    drawCharMap(picture, 32 + 32 - OAR_X - width, OAR_Y, mapOf(OAR), paletteOf(CREW_COLOURS), 1, true);
    outlineFrame(picture, 0, 32);
    outlineFrame(picture, 1, 32);
    return picture;
}

Image makeSprites()
{
    Image picture = newPicture(48, 16);
    drawCharMap(picture, 1, 1, mapOf(DECKHAND), paletteOf(CREW_COLOURS));
    drawCharMap(picture, 17, 1, mapOf(DECKHAND), paletteOf(GHOUL_COLOURS));
    drawCharMap(picture, 33, 1, mapOf(CAPTAIN_FORWARD), paletteOf(CREW_COLOURS));
    for (int frame = 0; frame < 3; ++frame) outlineFrame(picture, frame, 16);
    return picture;
}
