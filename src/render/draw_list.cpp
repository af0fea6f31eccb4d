// The entities of the world, back to front. Every frame the draw list gets one entry per slot,
// empty ones included, and is sorted by negated depth, so the farthest entity is drawn first. The
// sort is a particular quicksort, and the order in which it leaves entities of equal depth is what
// the player sees where they overlap, so its steps are kept exactly.
#include "render/draw_list.h"

#include "core/assets.h"
#include "render/ship_sprite.h"
#include "render/sprite_draw.h"
#include "world/entity.h"

DrawListEntry drawList[MAX_ENTITIES];

namespace {

void swapEntries(int a, int b)
{
    const DrawListEntry kept = drawList[a];
    drawList[a] = drawList[b];
    drawList[b] = kept;
}

// One partition of the range: the middle entry is swapped to hi as the pivot, entries not above it
// gather on the left, and the pivot is swapped in between the two parts. Returns its final place.
int partitionDrawList(int lo, int hi)
{
    swapEntries((lo + hi) / 2, hi);
    const int pivot = drawList[hi].depthKey;
    int i = lo;
    int j = hi - 1;
    for (;;) {
        while (i <= j && drawList[i].depthKey <= pivot) ++i;
        while (i <= j && drawList[j].depthKey > pivot) --j;
        if (i >= j) break;
        swapEntries(i, j);
    }
    swapEntries(i, hi);
    return i;
}

// The left part by recursion, the right part by going round again.
//
// The steps below are the draw order's definition; the bound only saves work. Every key of a
// range is at or below its bound (the left part of a partition is at or below its pivot), so a
// pivot that reaches the bound is the range's largest key: the partition would walk the whole
// range to end with the pivot where it is. With hundreds of empty entries sharing one key that
// walk would make every frame's sort quadratic; here it is one swap.
void sortRange(int lo, int hi, int bound)
{
    if (hi <= lo) return;
    for (;;) {
        if (hi == lo + 1) {
            if (drawList[lo].depthKey > drawList[hi].depthKey) swapEntries(lo, hi);
            return;
        }
        if (drawList[(lo + hi) / 2].depthKey >= bound) {
            swapEntries((lo + hi) / 2, hi);
            if (--hi <= lo) return;
            continue;
        }
        const int split = partitionDrawList(lo, hi);
        sortRange(lo, split - 1, drawList[split].depthKey);
        if (hi <= split + 1) return;
        lo = split + 1;
    }
}

}  // namespace

void buildDrawList()
{
    for (int i = 0; i < MAX_ENTITIES; ++i) {
        drawList[i] = DrawListEntry{-1, -1};
        const Entity& e = entities[i];
        if (e.inUse != 0 && e.isShipPart == 0) drawList[i] = DrawListEntry{0 - truncated(e.posZ), i};
    }
}

void sortDrawList(int lo, int hi)
{
    if (hi <= lo) return;
    int largest = drawList[lo].depthKey;
    for (int k = lo + 1; k <= hi; ++k) largest = drawList[k].depthKey > largest ? drawList[k].depthKey : largest;
    sortRange(lo, hi, largest);
}

void drawWorldEntities()
{
    for (const DrawListEntry& entry : drawList) {
        const int index = entry.entityIndex;
        if (!isPoolSlot(index)) continue;
        const Entity& e = entities[index];
        if (e.shipSprite == -1) {
            if (e.inUse != 0) drawEntitySprite(index);
        } else if (isShipPicture(e.shipSprite)) {
            composeShipSprite(index);
        }
    }
}
