// Buffered RIFF file reading in the shape of the multimedia file functions:
// open with an I/O buffer, descend into a chunk (or find one by id), ascend,
// seek, read, and direct access to the I/O buffer (get info, advance, set info)
// for callers that copy byte by byte.
//
// Chunk sizes come from the file and are not trusted: a descent that would
// run past the end of the file or of the parent chunk fails, and reads stop
// at the end of the file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pf {

using FourCC = uint32_t;
constexpr FourCC MakeFourCC(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) | (uint32_t(uint8_t(b)) << 8) | (uint32_t(uint8_t(c)) << 16) |
           (uint32_t(uint8_t(d)) << 24);
}

// Open flags.
constexpr uint32_t MMIO_READ = 0x0000;
constexpr uint32_t MMIO_ALLOCBUF = 0x00010000;
// Descend flags.
constexpr uint32_t MMIO_FINDCHUNK = 0x0010;
constexpr uint32_t MMIO_FINDRIFF = 0x0020;
constexpr uint32_t MMIO_FINDLIST = 0x0040;
// Results.
constexpr uint32_t MMSYSERR_NOERROR = 0;
constexpr uint32_t MMIOERR_CHUNKNOTFOUND = 265;
constexpr uint32_t MMIOERR_CANNOTREAD = 259;
constexpr uint32_t MMIOERR_CANNOTSEEK = 261;
constexpr uint32_t MMIOERR_UNBUFFERED = 266;

constexpr int SEEK_FROM_START = 0;
constexpr int SEEK_FROM_CURRENT = 1;
constexpr int SEEK_FROM_END = 2;

constexpr int32_t MmioDefaultBufferSize = 8192;

struct MmChunkInfo {
    FourCC ckid;
    uint32_t cksize;
    FourCC fccType;        // form or list type of a RIFF or LIST chunk
    uint32_t dwDataOffset; // file offset of the chunk's data (just after the size)
    uint32_t dwFlags;
};

// The caller's view of the I/O buffer (mmioGetInfo / mmioAdvance / mmioSetInfo).
struct MmioInfo {
    uint8_t* pchBuffer;
    uint8_t* pchNext;     // next byte to read
    uint8_t* pchEndRead;  // one past the last valid byte
    int32_t cchBuffer;
    int32_t lBufOffset;   // file offset of pchBuffer[0]
    int32_t lDiskOffset;  // file offset just after the bytes in the buffer
};

struct Mmio;  // an open file

Mmio* MmioOpen(const char* path, uint32_t flags);
// Reads from bytes the caller keeps alive until MmioClose (resources, tests).
Mmio* MmioOpenMemory(const void* data, size_t size, uint32_t flags);
uint32_t MmioClose(Mmio* file);

int32_t MmioRead(Mmio* file, void* out, int32_t bytes);   // bytes read, 0 at the end, -1 on error
int32_t MmioSeek(Mmio* file, int32_t offset, int origin); // new position or -1

uint32_t MmioDescend(Mmio* file, MmChunkInfo* chunk, const MmChunkInfo* parent, uint32_t flags);
uint32_t MmioAscend(Mmio* file, MmChunkInfo* chunk, uint32_t flags);

uint32_t MmioGetInfo(Mmio* file, MmioInfo* info, uint32_t flags);
uint32_t MmioSetInfo(Mmio* file, const MmioInfo* info, uint32_t flags);
uint32_t MmioAdvance(Mmio* file, MmioInfo* info, uint32_t flags);

}  // namespace pf
