// Inside the layer only: what a frame's quads cost the rasteriser, decided before any of them is
// drawn. Software OpenGL pays for every pixel it fills, so the plan leaves out, with the scissor,
// rows that certainly change nothing: rows that sample only fully clear texels, and rows that fully
// opaque pixels drawn later cover anyway. The sky, the same flat rectangles at the start of every
// frame, is kept drawn in a picture of its own and copied. Each shortcut has its own switch; with
// all off every quad is drawn whole. Pure arithmetic over plain records, so that the margins can be
// tested with made-up quads; the GL step (frame.cpp) only issues what the plan says.
#pragma once

#include <climits>

#include "platform/platform.h"

namespace drawPlan {

enum Shortcut : unsigned {
    SHORTCUT_CLEAR_ROWS = 1u,    // rows sampling only fully clear texels are left out
    SHORTCUT_COVERED_ROWS = 2u,  // rows later fully opaque rows cover are left out
    SHORTCUT_KEPT_SKY = 4u,      // the frame's flat opening is copied from a picture kept drawn
    ALL_SHORTCUTS = 7u,
};

constexpr int MAX_QUADS = 8192;  // a frame's quads; past it the frame is drawn in parts
constexpr int MAX_ROWS = 4096;   // rows whose coverage is tracked
constexpr int MAX_SKY_QUADS = 256;
constexpr int MIN_SKY_QUADS = 2;  // one rectangle alone is no cheaper copied than drawn
// Pixels: a rasteriser may round an edge by this much either way, so a row counts as covered only
// when its centre lies this far inside the quad.
constexpr float EDGE_EPSILON = 0.01f;
// Texels: sampling may round a coordinate this much.
constexpr float TEXEL_EPSILON = 0.01f;
// Rows a quad may touch are widened by this many on every side before any is left out.
constexpr int SPARE_PIXELS = 1;
// A quad joins the draw before it (same texture) unless widening the scissor for it draws more
// than this many pixels that change nothing.
constexpr long long MAX_JOIN_WASTE = 4096;

constexpr int WHOLE_TOP = INT_MIN;  // a quad or draw with no scissor
constexpr int WHOLE_BOTTOM = INT_MAX;

// Which rows of a texture are fully clear ([0, clearTop) and [clearBottom, height)) and its longest
// run of fully opaque rows [opaqueFrom, opaqueTo). height 0: nothing known.
struct RowProfile {
    int height;
    int clearTop;
    int opaqueFrom;
    int opaqueTo;
    int clearBottom;
};

RowProfile profileRows(const Color* pixels, int width, int height);
constexpr RowProfile OPAQUE_ROWS(int height) { return RowProfile{height, 0, 0, height, height}; }

// A corner in target pixels, its texel coordinates (not wrapped) and colour.
struct Corner {
    float x, y;
    float u, v;
    Color colour;
};

struct Quad {
    Corner corners[4];  // top-left, top-right, bottom-right, bottom-left before any turn
    int texture;        // the GL step's texture slot
    RowProfile rows;    // of the texture
    bool clear;         // a ClearBackground of corners[0].colour
    bool copy;          // drawn without blending: a copy of a kept picture
    bool wraps;         // its texels run past the texture's edge: drawn by the wrapping shader
};

struct Draw {
    int first;  // into Plan::order
    int count;
    int texture;
    bool clear;
    bool blend;
    bool wraps;
    int scissorTop;  // WHOLE_TOP: no scissor
    int scissorBottom;
    Color clearColour;
};

struct RowRun {
    int from;
    int to;
};

struct RowCover {
    int left;
    int right;
};

struct Plan {
    int order[MAX_QUADS];  // quads drawn, in order
    int orderCount;
    Draw draws[MAX_QUADS];
    int drawCount;
    long long pixels;          // pixel centres the draws fill, cut to the target and scissors
    RowRun kept[MAX_QUADS];    // per quad: rows drawn (WHOLE_TOP: all); empty: left out
    RowCover cover[MAX_ROWS];  // scratch: columns of each row later opaque pixels cover
};

// Rows (or columns) whose pixel centres might lie inside [from, to), with the spare pixels.
int firstTouched(float from, int limit);
int endTouched(float to, int limit);
// Rows (or columns) whose pixel centres certainly lie inside [from, to).
int firstCertain(float from, int limit);
int endCertain(float to, int limit);

// Plans quads [0, count) into a target of width x height pixels.
void planQuads(const Quad* quads, int count, int width, int height, unsigned shortcuts, Plan* plan);

// Without shortcuts the plan leaves nothing out and sets no scissor: a quad only joins the draw
// before it or opens a new one. Done as each quad is queued, with no plan record, box or pixel
// count, this gives the very draws planQuads gives for shortcuts 0, quad number index going to
// the draws [0, *drawCount).
void addUnplanned(const Quad& quad, int index, Draw* draws, int* drawCount);
// Pixel centres a quad fills drawn whole, as the plan counts them: exact when upright, by area
// when turned.
long long wholePixels(const Quad& quad, int width, int height);

// The sky: what the kept picture shows, and the previous frame's opening to compare with.
struct KeptSky {
    Quad quads[MAX_SKY_QUADS];
    int count;
    Quad lastOpening[MAX_SKY_QUADS];
    int lastCount;
    int width;
    int height;
};

// Flat, single-colour rectangles on whole pixels, the first a clear or opaque over the whole target:
// how many lead the frame.
int openingLength(const Quad* quads, int count, int width, int height);
// How many leading quads a copy of the kept picture stands for this frame (0: none). When two
// frames in a row open alike, their shared opening becomes the kept picture: *redraw is then set
// and sky.quads[0, sky.count) are to be drawn into the picture before it is copied.
int useKeptSky(KeptSky& sky, const Quad* quads, int count, int width, int height, bool* redraw);

}  // namespace drawPlan
