// The draw list and its sort: which entities are listed, and the back-to-front order they are
// drawn in, including the order the sort leaves entities of equal depth in.
#include <algorithm>
#include <vector>

#include "draw_fixture.h"
#include "render/draw_list.h"
#include "render/world_draw.h"
#include "world/entity.h"

namespace {

struct SortCase {
    const char* name;
    std::vector<int> keys;  // entry k starts as (keys[k], k)
    int lo, hi;
    std::vector<int> expectedOrder;  // entity indices after sortDrawList(lo, hi)
};

// Traced by hand through the sort's steps: middle entry to the end as pivot, the two scans, the
// pivot into place, the left part by recursion, the right part by iteration.
const SortCase SORT_CASES[] = {
    {"three equal keys: the middle one ends last", {0, 0, 0}, 0, 2, {0, 2, 1}},
    {"two groups of equal keys, each shuffled", {-2, -7, -2, -7, -2, -7}, 0, 5, {3, 1, 5, 0, 4, 2}},
    {"mixed", {-3, -1, -3, -2, -1}, 0, 4, {0, 2, 3, 1, 4}},
    {"two entries out of order are swapped", {-1, -4}, 0, 1, {1, 0}},
    {"two equal entries stay", {-4, -4}, 0, 1, {0, 1}},
    {"one entry", {5}, 0, 0, {0}},
    {"only the given range moves", {9, 8, 0, 0, 0, -9}, 2, 4, {0, 1, 2, 4, 3, 5}},
};

class DrawOrder : public DrawFixture {};

TEST_F(DrawOrder, SortLeavesEntriesInItsExactOrder)
{
    for (const SortCase& c : SORT_CASES) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.keys.size());
        for (int k = 0; k < n; ++k) drawList[k] = DrawListEntry{c.keys[k], k};
        sortDrawList(c.lo, c.hi);
        std::vector<int> order;
        for (int k = 0; k < n; ++k) {
            order.push_back(drawList[k].entityIndex);
            // Keys travel with their entities.
            EXPECT_EQ(drawList[k].depthKey, c.keys[drawList[k].entityIndex]);
        }
        EXPECT_EQ(order, c.expectedOrder);
    }
}

TEST_F(DrawOrder, WholeListSortsEveryEntryOnce)
{
    // Many equal keys, empty entries among them, as in a busy frame.
    SetRandomSeed(99);
    for (int k = 0; k < MAX_ENTITIES; ++k) {
        const int key = GetRandomValue(-12, 2);
        drawList[k] = key == -1 ? DrawListEntry{-1, -1} : DrawListEntry{key, k};
    }
    std::vector<int> before;
    for (const DrawListEntry& entry : drawList) before.push_back(entry.entityIndex);
    sortDrawList(0, MAX_ENTITIES - 1);
    std::vector<int> after;
    for (int k = 0; k < MAX_ENTITIES; ++k) after.push_back(drawList[k].entityIndex);
    for (int k = 1; k < MAX_ENTITIES; ++k) {
        ASSERT_LE(drawList[k - 1].depthKey, drawList[k].depthKey) << "at " << k;
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);
}

// The sort's steps done literally, every partition walking its whole range: the oracle for the
// frame's sort, which skips the walk when the pivot is the largest key of its range.
void literalSort(std::vector<DrawListEntry>& list, int lo, int hi)
{
    if (hi <= lo) return;
    for (;;) {
        if (hi == lo + 1) {
            if (list[lo].depthKey > list[hi].depthKey) std::swap(list[lo], list[hi]);
            return;
        }
        std::swap(list[(lo + hi) / 2], list[hi]);
        const int pivot = list[hi].depthKey;
        int i = lo;
        int j = hi - 1;
        for (;;) {
            while (i <= j && list[i].depthKey <= pivot) ++i;
            while (i <= j && list[j].depthKey > pivot) --j;
            if (i >= j) break;
            std::swap(list[i], list[j]);
        }
        std::swap(list[i], list[hi]);
        literalSort(list, lo, i - 1);
        if (hi <= i + 1) return;
        lo = i + 1;
    }
}

TEST_F(DrawOrder, SortMatchesTheLiteralStepsOnBusyLists)
{
    // Mostly empty entries (key -1), a few entities right at the front (keys 0 and above), the
    // rest spread over the depths: the shapes of real frames, with many ties.
    struct Shape {
        int emptyPercent;
        int nearestKey;
        int farthestKey;
    };
    const Shape shapes[] = {{80, -400, -2}, {80, -400, 3}, {0, -3, 0}, {50, -2, -1}, {95, -20, 1}, {0, -400, -1}};
    SetRandomSeed(2026);
    for (const Shape& shape : shapes) {
        for (int round = 0; round < 20; ++round) {
            for (int k = 0; k < MAX_ENTITIES; ++k) {
                const bool empty = GetRandomValue(1, 100) <= shape.emptyPercent;
                drawList[k] = empty ? DrawListEntry{-1, -1}
                                    : DrawListEntry{GetRandomValue(shape.nearestKey, shape.farthestKey), k};
            }
            std::vector<DrawListEntry> expected(drawList, drawList + MAX_ENTITIES);
            literalSort(expected, 0, MAX_ENTITIES - 1);
            sortDrawList(0, MAX_ENTITIES - 1);
            for (int k = 0; k < MAX_ENTITIES; ++k) {
                ASSERT_EQ(drawList[k].entityIndex, expected[k].entityIndex) << "at " << k << ", round " << round;
                ASSERT_EQ(drawList[k].depthKey, expected[k].depthKey) << "at " << k;
            }
        }
    }
}

struct ListedCase {
    const char* name;
    float posZ;
    bool inUse;
    bool isShipPart;
    int depthKey;  // -1 with entity -1 when not listed
    bool listed;
};

const ListedCase LISTED_CASES[] = {
    {"depth 12.9 truncates to 12", 12.9f, true, false, -12, true},
    {"depth 0.5 has key 0", 0.5f, true, false, 0, true},
    {"depth -0.5 has key 0 too", -0.5f, true, false, 0, true},
    {"nearer than 0: positive key", -3.7f, true, false, 3, true},
    {"ship part: never listed", 50.0f, true, true, -1, false},
    {"free slot: not listed", 50.0f, false, false, -1, false},
};

TEST_F(DrawOrder, ListHoldsLiveEntitiesThatAreNotShipParts)
{
    for (const ListedCase& c : LISTED_CASES) {
        SCOPED_TRACE(c.name);
        const int e = placeEntity(20, 600, 0, c.posZ);
        entities[e].inUse = c.inUse ? 1 : 0;
        entities[e].isShipPart = c.isShipPart ? 1 : 0;
        drawList[e] = DrawListEntry{123, 456};  // left over from an earlier frame
        buildDrawList();
        EXPECT_EQ(drawList[e].depthKey, c.depthKey);
        EXPECT_EQ(drawList[e].entityIndex, c.listed ? e : -1);
        EXPECT_EQ(drawList[e + 1].entityIndex, -1);
    }
}

// Entities are told apart in the draw log by their frame column (source x = 16 x column).
std::vector<int> drawnColumns(unsigned int textureId)
{
    std::vector<int> columns;
    for (const DrawCall& d : textureDraws()) {
        if (d.textureId == textureId) columns.push_back(static_cast<int>(d.source.x) / 16);
    }
    return columns;
}

TEST_F(DrawOrder, FrameDrawsFarthestFirst)
{
    struct Placed {
        int slot;
        float posZ;
    };
    const Placed placed[] = {{10, 300.0f}, {11, 50.0f}, {12, 200.0f}, {13, 0.5f}, {14, -3.0f}, {15, 399.9f}};
    for (const Placed& p : placed) {
        placeEntity(p.slot, 600, 0, p.posZ);
        entities[p.slot].frameCol = p.slot;
    }
    drawFrame();
    EXPECT_EQ(drawnColumns(spriteTexture.id), (std::vector<int>{15, 10, 12, 11, 13, 14}));
}

TEST_F(DrawOrder, ShipPartsAndUnknownPicturesAreNotDrawnOnTheirOwn)
{
    const int part = placeEntity(30, 600, 0, 100);
    entities[part].isShipPart = 1;
    entities[part].frameCol = 1;
    const int plain = placeEntity(31, 600, 0, 100);
    entities[plain].frameCol = 2;
    const int oddShip = placeEntity(32, 600, 0, 100);
    entities[oddShip].shipSprite = 9;  // no such picture: listed, not drawn
    entities[oddShip].frameCol = 3;
    drawFrame();
    EXPECT_EQ(drawnColumns(spriteTexture.id), (std::vector<int>{2}));
}

TEST_F(DrawOrder, ListedButFreedEntityIsSkipped)
{
    const int e = placeEntity(40, 600, 0, 10);
    buildDrawList();
    entities[e].inUse = 0;
    headless::clearDrawLog();
    drawWorldEntities();
    EXPECT_TRUE(textureDraws().empty());
}

}  // namespace
