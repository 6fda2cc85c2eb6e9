// WAV files read through the RIFF chunk reader: the format block and the samples.
#include <cstdlib>
#include <cstring>

#include "engine/elSound.h"
#include "platform/dsound.h"
#include "platform/mmio.h"

namespace elSound {

// Reads a RIFF WAVE file into two malloc'd blocks: the format block (sizeof(WaveFormat) plus any
// extra format bytes) and the data chunk's samples. The outputs are zeroed first, so any failure
// leaves them null and zero and returns 1.
int ReadWaveFile(const char* path, pf::WaveFormat** format, uint32_t* formatSize, uint8_t** data, uint32_t* dataSize) {
    *format = nullptr;
    *formatSize = 0;
    *data = nullptr;
    *dataSize = 0;
    pf::Mmio* file = pf::MmioOpen(path, pf::MMIO_ALLOCBUF);
    if (!file) return 1;

    uint8_t* formatBlock = nullptr;
    uint8_t* dataBlock = nullptr;
    bool ok = false;
    // Each failed step breaks out of this one-pass loop to the shared close and free below.
    do {
        pf::MmChunkInfo riff{};
        if (pf::MmioDescend(file, &riff, nullptr, 0) != 0) break;
        if (riff.ckid != pf::MakeFourCC('R', 'I', 'F', 'F') || riff.fccType != pf::MakeFourCC('W', 'A', 'V', 'E')) break;

        pf::MmChunkInfo fmt{};
        fmt.ckid = pf::MakeFourCC('f', 'm', 't', ' ');
        if (pf::MmioDescend(file, &fmt, &riff, pf::MMIO_FINDCHUNK) != 0) break;
        // A format chunk shorter than the 16 PCM bytes cannot fill the block, so it is refused.
        if (fmt.cksize < 16) break;
        uint8_t pcm[16];
        if (pf::MmioRead(file, pcm, 16) != 16) break;
        uint16_t extra = 0;
        const uint16_t tag = uint16_t(pcm[0] | (pcm[1] << 8));
        // Only non-PCM formats carry a 2-byte count of extra format bytes after the first 16; for
        // PCM the count stays 0.
        if (tag != pf::WAVE_FORMAT_PCM) {
            uint8_t count[2];
            if (pf::MmioRead(file, count, 2) != 2) break;
            extra = uint16_t(count[0] | (count[1] << 8));
        }
        formatBlock = static_cast<uint8_t*>(std::malloc(sizeof(pf::WaveFormat) + extra));
        if (!formatBlock) break;
        std::memcpy(formatBlock, pcm, 16);
        // The two bytes after the 16 PCM fields hold the extra count, and the extra bytes
        // themselves follow at sizeof(WaveFormat).
        std::memcpy(formatBlock + 16, &extra, 2);
        if (extra && pf::MmioRead(file, formatBlock + sizeof(pf::WaveFormat), extra) != extra) break;
        pf::MmioAscend(file, &fmt, 0);

        // The data chunk may come before the format: search from the start of the form.
        if (pf::MmioSeek(file, int32_t(riff.dwDataOffset + 4), pf::SEEK_FROM_START) < 0) break;
        pf::MmChunkInfo chunk{};
        chunk.ckid = pf::MakeFourCC('d', 'a', 't', 'a');
        if (pf::MmioDescend(file, &chunk, &riff, pf::MMIO_FINDCHUNK) != 0) break;
        // A size the file cannot hold is refused before anything is allocated for it.
        const int32_t end = pf::MmioSeek(file, 0, pf::SEEK_FROM_END);
        // The chunk must fit between its own start and the file's end. For example, an end of 1000
        // with data at 44 allows at most 956 bytes.
        if (end < 0 || chunk.cksize > uint32_t(end) - chunk.dwDataOffset) break;
        if (pf::MmioSeek(file, int32_t(chunk.dwDataOffset), pf::SEEK_FROM_START) < 0) break;

        // malloc(0) may return null, which would read as a failure, so an empty data chunk gets
        // one byte.
        dataBlock = static_cast<uint8_t*>(std::malloc(chunk.cksize ? chunk.cksize : 1));
        if (!dataBlock) break;
        pf::MmioInfo info{};
        pf::MmioGetInfo(file, &info, 0);
        // Bytes are copied straight from the reader's buffer, which MmioAdvance refills when it
        // runs dry. A refill that brings nothing ends the copy early.
        uint32_t i = 0;
        for (; i < chunk.cksize; ++i) {
            if (info.pchNext == info.pchEndRead) {
                pf::MmioAdvance(file, &info, pf::MMIO_READ);
                if (info.pchNext == info.pchEndRead) break;
            }
            dataBlock[i] = *info.pchNext++;
        }
        // Hands the moved read position back to the reader.
        pf::MmioSetInfo(file, &info, 0);
        // A short copy means the file ended early, which counts as a failure.
        if (i != chunk.cksize) break;

        *format = reinterpret_cast<pf::WaveFormat*>(formatBlock);
        *formatSize = uint32_t(sizeof(pf::WaveFormat)) + extra;
        *data = dataBlock;
        *dataSize = chunk.cksize;
        ok = true;
    } while (false);

    // The file closes on both paths. On failure the partial blocks are freed, and free of a null
    // block does nothing.
    pf::MmioClose(file);
    if (!ok) {
        std::free(formatBlock);
        std::free(dataBlock);
        return 1;
    }
    return 0;
}

}  // namespace elSound
