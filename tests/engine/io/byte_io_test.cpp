// The CRC-32 of a large block taken in pieces on several threads is the CRC
// of the block taken whole.

#include "io/byte_io.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace qv {
namespace {

TEST(Crc32OnThreads, IsTheCrcOfTheWholeBlock)
{
    constexpr std::size_t kMiB = std::size_t(1) << 20;
    std::vector<unsigned char> bytes(9 * kMiB + 7);
    std::mt19937 rng(5);
    for (unsigned char &b : bytes)
        b = static_cast<unsigned char>(rng());
    // Below one piece, at piece edges, and of several uneven pieces.
    for (const std::size_t size : {std::size_t(0), std::size_t(1), kMiB - 1, kMiB, kMiB + 1, 2 * kMiB,
                                   3 * kMiB + 5, bytes.size()}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(crc32OnThreads(bytes.data(), size), crc32(bytes.data(), size));
    }
    // A byte changed in the last piece changes it.
    const std::uint32_t before = crc32OnThreads(bytes.data(), bytes.size());
    bytes[bytes.size() - 3] ^= 0x10;
    EXPECT_NE(crc32OnThreads(bytes.data(), bytes.size()), before);
}

} // namespace
} // namespace qv
