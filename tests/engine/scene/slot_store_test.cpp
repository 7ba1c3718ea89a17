/*
 * Checks a container that hands out int indexes, keeps them stable and reuses freed ones. A slot
 * is alive, free or reserved: remove() frees a live slot, reserve() takes it out of use while
 * keeping its object, and revive() or release() ends the reservation. Lookup, counting and
 * enumeration deal with live slots, so the tests change states and then read through those calls.
 */
#include "scene/slot_store.h"

#include <gtest/gtest.h>

using qv::SlotStore;

TEST(SlotStore, ReusesTheLowestFreedIndex)
{
    SlotStore<int> s;
    EXPECT_EQ(s.add(10), 0);
    EXPECT_EQ(s.add(11), 1);
    EXPECT_EQ(s.add(12), 2);
    // Index 0 is freed before 1, so reusing the latest freed one would give 1 first. The lowest
    // comes first, and 3 follows once no hole is left.
    EXPECT_TRUE(s.remove(0));
    EXPECT_TRUE(s.remove(1));
    EXPECT_EQ(s.add(20), 0);
    EXPECT_EQ(s.add(21), 1);
    EXPECT_EQ(s.add(22), 3);
    EXPECT_EQ(s.count(), 4);
}

TEST(SlotStore, EnumerationSkipsHolesAndEndsWithMinusOne)
{
    SlotStore<int> s;
    for (int i = 0; i < 5; ++i)
        s.add(i);
    s.remove(0);
    s.remove(2);
    s.remove(4);
    std::vector<int> seen;
    for (int i = s.first(); i >= 0; i = s.next(i))
        seen.push_back(i);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(s.next(3), -1);
}

TEST(SlotStore, DeadAndOutOfRangeIndexesGiveNull)
{
    SlotStore<int> s;
    s.add(1);
    s.remove(0);
    // 0 was removed, 1 lies just past the end, and the negative values must be refused before they
    // are used as an offset.
    for (int bad : {-1, 0, 1, 1000, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(s.alive(bad));
        EXPECT_EQ(s.get(bad), nullptr);
        EXPECT_FALSE(s.remove(bad));
    }
}

TEST(SlotStore, PutKeepsGivenIndexesAndCounts)
{
    SlotStore<int> s;
    s.put(3, 30);
    s.put(3, 31);
    EXPECT_EQ(s.count(), 1);
    EXPECT_EQ(*s.get(3), 31);
    EXPECT_EQ(s.first(), 3);
    // Putting at 3 in an empty store leaves 0 to 2 as holes, which add() fills from the bottom.
    EXPECT_EQ(s.add(1), 0);
}

TEST(SlotStore, AReservedSlotIsOutOfUseButKeepsItsObjectAndIndex)
{
    SlotStore<int> s;
    for (int i = 0; i < 4; ++i)
        s.add(10 + i);
    ASSERT_TRUE(s.reserve(1));
    EXPECT_FALSE(s.reserve(1)) << "no longer alive";
    EXPECT_FALSE(s.alive(1));
    EXPECT_EQ(s.get(1), nullptr);
    EXPECT_TRUE(s.reserved(1));
    ASSERT_NE(s.getReserved(1), nullptr);
    EXPECT_EQ(*s.getReserved(1), 11);
    EXPECT_EQ(s.count(), 3);
    EXPECT_EQ(s.next(0), 2);
    std::vector<int> visited;
    s.forEach([&](int i, int) { visited.push_back(i); });
    EXPECT_EQ(visited, (std::vector<int>{0, 2, 3}));

    s.remove(0);
    EXPECT_EQ(s.add(20), 0);
    EXPECT_EQ(s.add(21), 4) << "a reserved index is not handed out again";

    ASSERT_TRUE(s.revive(1));
    EXPECT_EQ(*s.get(1), 11);
    EXPECT_FALSE(s.reserved(1));
    // Slots 0 to 4 are all alive again.
    EXPECT_EQ(s.count(), 5);
}

TEST(SlotStore, ReleasingReservedSlotsFreesTheirIndexes)
{
    SlotStore<int> s;
    for (int i = 0; i < 4; ++i)
        s.add(i);
    s.reserve(1);
    s.reserve(2);
    EXPECT_FALSE(s.release(0)) << "only reserved slots are released";
    EXPECT_TRUE(s.release(2));
    EXPECT_FALSE(s.revive(2));
    // Index 1 is lower but still reserved, so the released 2 is the one handed out.
    EXPECT_EQ(s.add(7), 2);
    s.releaseReserved();
    EXPECT_EQ(s.reservedCount(), 0);
    EXPECT_EQ(s.add(8), 1);
    EXPECT_EQ(s.count(), 4);
}
