// The WAV reader and the RIFF chunk reader under libFuzzer: any bytes, no
// crash, no overread, no leak, and no allocation bigger than the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/elSound.h"
#include "platform/dsound.h"
#include "platform/mmio.h"

namespace {

std::string ScratchPath() {
    // Memory-backed when the machine has it: the reader is the target, not the disk.
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/vk_riff_fuzz_" + std::to_string(getpid()) + ".wav";
}

// Walks every chunk of the form, reading each through the I/O buffer.
void WalkChunks(const uint8_t* data, size_t size) {
    pf::Mmio* m = pf::MmioOpenMemory(data, size, pf::MMIO_ALLOCBUF);
    if (!m) return;
    pf::MmChunkInfo riff{};
    if (pf::MmioDescend(m, &riff, nullptr, 0) == 0) {
        for (int n = 0; n < 64; ++n) {
            pf::MmChunkInfo chunk{};
            if (pf::MmioDescend(m, &chunk, &riff, 0) != 0) break;
            pf::MmioInfo info{};
            pf::MmioGetInfo(m, &info, 0);
            for (uint32_t i = 0; i < chunk.cksize && i < 4096; ++i) {
                if (info.pchNext == info.pchEndRead) {
                    pf::MmioAdvance(m, &info, pf::MMIO_READ);
                    if (info.pchNext == info.pchEndRead) break;
                }
                ++info.pchNext;
            }
            pf::MmioSetInfo(m, &info, 0);
            if (pf::MmioAscend(m, &chunk, 0) != 0) break;
        }
    }
    pf::MmioClose(m);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = ScratchPath();
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) return 0;
    std::fwrite(data, 1, size, fp);
    std::fclose(fp);

    pf::WaveFormat* format = nullptr;
    uint8_t* samples = nullptr;
    uint32_t formatSize = 0, dataSize = 0;
    if (elSound::ReadWaveFile(path.c_str(), &format, &formatSize, &samples, &dataSize) == 0) {
        // Everything handed out came from the file.
        if (dataSize > size || formatSize > size + 2) std::abort();
        volatile uint8_t sink = 0;
        for (uint32_t i = 0; i < dataSize; ++i) sink = sink ^ samples[i];
        for (uint32_t i = 0; i < formatSize; ++i) sink = sink ^ reinterpret_cast<uint8_t*>(format)[i];
        std::free(format);
        std::free(samples);
    } else if (format || samples || dataSize) {
        std::abort();
    }
    WalkChunks(data, size);
    return 0;
}
