// The tile cache's layer codec: every input comes back byte for byte, within the stated bound,
// and corrupt or oversized input is refused rather than overrun.

#include "engine/navigation/NavLayerCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::nav_detail::Pack;
using engine::nav_detail::PackedBound;
using engine::nav_detail::Unpack;

// Takes int so that the cases can write values such as 255 plainly; a braced list of unsigned char
// would reject int variables as narrowing. The cast keeps the low eight bits.
std::vector<unsigned char> Bytes(std::initializer_list<int> values) {
    std::vector<unsigned char> out;
    for (int v : values) {
        out.push_back(static_cast<unsigned char>(v));
    }
    return out;
}

std::vector<unsigned char> Repeat(unsigned char value, std::size_t count) {
    // The parentheses matter: with braces this would be read as a list of two bytes, count and
    // value.
    return std::vector<unsigned char>(count, value);
}

std::vector<unsigned char> Join(std::vector<std::vector<unsigned char>> parts) {
    std::vector<unsigned char> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Neighbours differ by 7 modulo 256 (1, 8, 15, ... 253, 4), so no two adjacent bytes are equal and
// the packer finds no run to shorten.
std::vector<unsigned char> Counting(std::size_t count) {
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(static_cast<unsigned char>(i * 7 + 1));
    }
    return out;
}

TEST(NavLayerCodec, EveryInputComesBackExactlyWithinTheBound) {
    struct Case {
        std::string what;
        std::vector<unsigned char> input;
        std::size_t atMost; // packed size
    };
    // The limits count two bytes for a run of up to 128 and one extra byte for each stretch of up
    // to 128 literals. So 129 literals may take 129 + 2 = 131, and 5000 equal bytes 39 full runs
    // and one of 8, that is 80.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"one byte", Bytes({42}), 2},
        {"a pair", Bytes({9, 9}), 2},
        {"a run of 128", Repeat(3, 128), 2},
        {"a run of 129 splits", Repeat(3, 129), 4},
        {"a long run", Repeat(0, 5000), 2 * (5000 / 128 + 1)},
        {"128 literals", Counting(128), 129},
        {"129 literals", Counting(129), 131},
        {"literals then a run", Join({Counting(5), Repeat(7, 40)}), 8},
        {"a run then literals", Join({Repeat(7, 40), Counting(5)}), 8},
        {"runs of 128 marker bytes", Join({Repeat(128, 3), Bytes({128, 129, 255, 0})}), 7},
        {"a layer-like mix",
         Join({Repeat(20, 300), Counting(50), Repeat(63, 1000), Bytes({1, 1, 2, 2, 3})}), 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For the empty input these vectors may hand over null pointers with a size of 0, and both
        // calls must still succeed.
        std::vector<unsigned char> packed(PackedBound(c.input.size()));
        std::size_t packedSize = 0;
        ASSERT_TRUE(Pack(c.input.data(), c.input.size(), packed.data(), packed.size(), packedSize));
        EXPECT_LE(packedSize, c.atMost);
        EXPECT_LE(packedSize, PackedBound(c.input.size()));
        std::vector<unsigned char> unpacked(c.input.size());
        std::size_t unpackedSize = 0;
        // Only packedSize bytes are passed on. The rest of the buffer was never written by Pack
        // and would be decoded as further data.
        ASSERT_TRUE(
            Unpack(packed.data(), packedSize, unpacked.data(), unpacked.size(), unpackedSize));
        EXPECT_EQ(unpackedSize, c.input.size());
        EXPECT_EQ(unpacked, c.input);
    }
}

TEST(NavLayerCodec, TooLittleRoomOrCorruptInputIsRefused) {
    // The input ends in a run on purpose: cutting off the last packed byte below then removes the
    // value that run repeats.
    const std::vector<unsigned char> input = Join({Counting(10), Repeat(5, 20)});
    std::vector<unsigned char> packed(PackedBound(input.size()));
    std::size_t size = 0;
    ASSERT_TRUE(Pack(input.data(), input.size(), packed.data(), packed.size(), size));
    std::vector<unsigned char> out(input.size());
    std::size_t written = 0;

    std::vector<unsigned char> small(size - 1);
    EXPECT_FALSE(Pack(input.data(), input.size(), small.data(), small.size(), written));
    EXPECT_EQ(written, 0u);
    EXPECT_FALSE(Unpack(packed.data(), size, out.data(), out.size() - 1, written))
        << "the unpacked bytes would overrun";
    EXPECT_FALSE(Unpack(packed.data(), size - 1, out.data(), out.size(), written))
        << "a run's byte is missing";
    // The leading 5 announces more literals than the two bytes that follow, so reading on would
    // pass the end of the input.
    const std::vector<unsigned char> truncatedLiterals = Bytes({5, 1, 2});
    EXPECT_FALSE(Unpack(truncatedLiterals.data(), truncatedLiterals.size(), out.data(), out.size(),
                        written));
    // As a leading byte 128 stands for neither literals nor a run and is refused, although 128 as
    // data survives the round trip above. The output has 30 bytes of room, so space is not the
    // reason.
    const std::vector<unsigned char> marker = Bytes({128, 0});
    EXPECT_FALSE(Unpack(marker.data(), marker.size(), out.data(), out.size(), written));
}

} // namespace
