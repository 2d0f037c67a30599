#pragma once
// Internal to the navigation module: the byte codec of the tile cache's voxel layers.
//
// A layer is three planes of one byte per cell (heights, areas, neighbour links); flat ground
// repeats the same byte for long stretches, so a run-length code keeps a location's layers at a
// fraction of their size and costs almost nothing when a carve rebuilds a tile. The format is
// PackBits: a header byte h, then
//   h in 0..127    h + 1 literal bytes follow;
//   h in 129..255  the next byte repeats 257 - h times (2..128);
//   h = 128        never written; read as corrupt.
// The worst case (no repeats at all) adds one byte per 128.

#include <cstddef>

struct dtTileCacheCompressor;

namespace engine::nav_detail {

std::size_t PackedBound(std::size_t size);

// Packs `size` bytes into `out`; false when `capacity` is too small (then `written` is 0).
bool Pack(const unsigned char* in, std::size_t size, unsigned char* out, std::size_t capacity,
          std::size_t& written);

// Unpacks into `out`; false on corrupt input or when `capacity` is too small.
bool Unpack(const unsigned char* in, std::size_t size, unsigned char* out, std::size_t capacity,
            std::size_t& written);

// The tile cache's compressor over Pack and Unpack, owned by the caller.
dtTileCacheCompressor* NewLayerCompressor();

} // namespace engine::nav_detail
