/*
 * Packs byte buffers with a run-length code, unpacks them again, and offers both directions to
 * Detour's tile cache as a compressor. LayerCompressor converts Detour's int sizes, hands the
 * bytes to Pack or Unpack and turns their false into a failed status. Pack emits repeat blocks and
 * literal blocks as it meets them, and Unpack tells them apart by the header byte alone. Nothing
 * is remembered between calls.
 */
#include "engine/navigation/NavLayerCodec.h"

#include <DetourStatus.h>
#include <DetourTileCacheBuilder.h>

#include <cstring>

namespace engine::nav_detail {

namespace {

// Both block kinds stop at this length so that a header fits one byte: 128 literals give header
// 127, and a repeat of 128 gives 257 - 128 = 129.
constexpr std::size_t MaxRun = 128;

// Length of the run of equal bytes starting at `at` (at most MaxRun).
std::size_t RunAt(const unsigned char* in, std::size_t size, std::size_t at) {
    // `at` must be below `size`, since the byte there is counted without a test.
    std::size_t run = 1;
    while (at + run < size && run < MaxRun && in[at + run] == in[at]) {
        ++run;
    }
    return run;
}

class LayerCompressor final : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override {
        return static_cast<int>(PackedBound(static_cast<std::size_t>(bufferSize)));
    }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        std::size_t written = 0;
        // On failure *compressedSize is left as it was, so the status has to be checked before it
        // is read.
        if (!Pack(buffer, static_cast<std::size_t>(bufferSize), compressed,
                  static_cast<std::size_t>(maxCompressedSize), written)) {
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        }
        *compressedSize = static_cast<int>(written);
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) override {
        std::size_t written = 0;
        // Corrupt input and a short buffer give the same status, because Unpack reports both as
        // false.
        if (!Unpack(compressed, static_cast<std::size_t>(compressedSize), buffer,
                    static_cast<std::size_t>(maxBufferSize), written)) {
            return DT_FAILURE | DT_INVALID_PARAM;
        }
        *bufferSize = static_cast<int>(written);
        return DT_SUCCESS;
    }
};

} // namespace

std::size_t PackedBound(std::size_t size) {
    return size + (size + MaxRun - 1) / MaxRun;
}

bool Pack(const unsigned char* in, std::size_t size, unsigned char* out, std::size_t capacity,
          std::size_t& written) {
    written = 0;
    std::size_t o = 0;
    std::size_t i = 0;
    while (i < size) {
        std::size_t run = RunAt(in, size, i);
        // The bytes 5 5 5 9 become 254 5 (257 - 3 = 254, a repeat) and then 0 9 (one literal).
        if (run >= 2) {
            if (o + 2 > capacity) {
                return false;
            }
            out[o++] = static_cast<unsigned char>(257 - run);
            out[o++] = in[i];
            i += run;
            continue;
        }
        // Literals up to the next run of two or more, or MaxRun of them.
        std::size_t start = i;
        // The run at `i` is known to be 1 here, so the first pass advances; `count` is at least 1
        // and `count - 1` cannot wrap.
        while (i < size && i - start < MaxRun && RunAt(in, size, i) < 2) {
            ++i;
        }
        std::size_t count = i - start;
        if (o + 1 + count > capacity) {
            return false;
        }
        out[o++] = static_cast<unsigned char>(count - 1);
        std::memcpy(out + o, in + start, count);
        o += count;
    }
    written = o;
    return true;
}

bool Unpack(const unsigned char* in, std::size_t size, unsigned char* out, std::size_t capacity,
            std::size_t& written) {
    written = 0;
    std::size_t o = 0;
    std::size_t i = 0;
    while (i < size) {
        unsigned char header = in[i++];
        if (header < 128) {
            std::size_t count = std::size_t{header} + 1;
            // Both ends are tested before the copy, so a literal block cut short by the end of the
            // input fails instead of reading past it.
            if (i + count > size || o + count > capacity) {
                return false;
            }
            std::memcpy(out + o, in + i, count);
            i += count;
            o += count;
        } else if (header > 128) {
            std::size_t count = 257 - std::size_t{header};
            // A repeat header may be the last input byte, with no value byte after it.
            if (i >= size || o + count > capacity) {
                return false;
            }
            std::memset(out + o, in[i++], count);
            o += count;
        } else {
            return false;
        }
    }
    // Set only on success; empty input succeeds with 0.
    written = o;
    return true;
}

dtTileCacheCompressor* NewLayerCompressor() {
    return new LayerCompressor();
}

} // namespace engine::nav_detail
