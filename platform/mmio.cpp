/*
 * Reads a file or caller-owned bytes through an optional I/O buffer and walks RIFF chunks on top
 * of it. The read position is always bufOffset + next: reads copy from the buffer, refill it
 * there, or read straight from the source, and seeks inside the buffered bytes only move the read
 * index while others empty the buffer. Descend reads little-endian chunk headers within the file's
 * or parent's end and skips padded chunks; the info functions hand the buffer pointers to the
 * caller and take its read position back.
 */
#include "platform/mmio.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pf {

struct Mmio {
    FILE* fp = nullptr;                  // file source, or
    const uint8_t* memory = nullptr;     // memory source
    int64_t size = 0;                    // bytes in the source
    uint8_t* buffer = nullptr;           // I/O buffer (null: unbuffered)
    int32_t capacity = 0;
    int64_t bufOffset = 0;               // source offset of buffer[0]
    int32_t bufLen = 0;                  // valid bytes in the buffer
    int32_t next = 0;                    // read index into the buffer

    int64_t Position() const { return bufOffset + next; }

    // Raw read at an absolute offset; returns the bytes read (0 at the end).
    int32_t SourceRead(int64_t offset, void* out, int32_t bytes) {
        if (offset < 0 || offset >= size || bytes <= 0) return 0;
        int64_t avail = size - offset;
        // Clamped to what remains: size 100, offset 90 and 8192 bytes asked gives n = 10.
        int32_t n = avail < bytes ? int32_t(avail) : bytes;
        if (memory) {
            std::memcpy(out, memory + offset, size_t(n));
            return n;
        }
        // Every file read seeks to its absolute offset first, so the stdio position is never
        // relied on.
        if (std::fseek(fp, long(offset), SEEK_SET) != 0) return 0;
        return int32_t(std::fread(out, 1, size_t(n), fp));
    }

    void Refill(int64_t at) {
        bufOffset = at;
        next = 0;
        // An unbuffered file, or a refill at the end, leaves bufLen 0, which MmioRead takes as the
        // end of data.
        bufLen = buffer ? SourceRead(at, buffer, capacity) : 0;
    }
};

static Mmio* Finish(Mmio* file, uint32_t flags) {
    // Without MMIO_ALLOCBUF the file stays unbuffered and every read goes straight to the source;
    // if the allocation fails the whole open is undone.
    if (flags & MMIO_ALLOCBUF) {
        file->buffer = static_cast<uint8_t*>(std::malloc(MmioDefaultBufferSize));
        if (!file->buffer) {
            MmioClose(file);
            return nullptr;
        }
        file->capacity = MmioDefaultBufferSize;
    }
    return file;
}

Mmio* MmioOpen(const char* path, uint32_t flags) {
    if (!path) return nullptr;
    FILE* fp = std::fopen(path, "rb");
    if (!fp) return nullptr;
    if (std::fseek(fp, 0, SEEK_END) != 0) {
        std::fclose(fp);
        return nullptr;
    }
    long end = std::ftell(fp);
    if (end < 0 || end > INT32_MAX) {
        std::fclose(fp);
        return nullptr;
    }
    Mmio* file = new Mmio;
    file->fp = fp;
    file->size = end;
    return Finish(file, flags);
}

Mmio* MmioOpenMemory(const void* data, size_t size, uint32_t flags) {
    if (!data && size) return nullptr;
    if (size > size_t(INT32_MAX)) return nullptr;
    Mmio* file = new Mmio;
    file->memory = static_cast<const uint8_t*>(data);
    file->size = int64_t(size);
    return Finish(file, flags);
}

uint32_t MmioClose(Mmio* file) {
    if (!file) return MMIOERR_CANNOTREAD;
    if (file->fp) std::fclose(file->fp);
    std::free(file->buffer);
    delete file;
    return MMSYSERR_NOERROR;
}

int32_t MmioRead(Mmio* file, void* out, int32_t bytes) {
    if (!file || bytes < 0 || (!out && bytes)) return -1;
    auto* dst = static_cast<uint8_t*>(out);
    int32_t done = 0;
    while (done < bytes) {
        if (file->next < file->bufLen) {
            int32_t n = file->bufLen - file->next;
            if (n > bytes - done) n = bytes - done;
            std::memcpy(dst + done, file->buffer + file->next, size_t(n));
            file->next += n;
            done += n;
            continue;
        }
        int64_t at = file->Position();
        // Requests smaller than the buffer refill it: with capacity 8192, reading 100 bytes loads
        // up to 8192 at the position and copies 100, while a 10000-byte request, or any read on an
        // unbuffered file, goes straight to the source.
        if (file->buffer && bytes - done < file->capacity) {
            file->Refill(at);
            if (file->bufLen == 0) break;
            continue;
        }
        // Large reads bypass the buffer.
        int32_t n = file->SourceRead(at, dst + done, bytes - done);
        // The buffer is emptied and placed just past the bytes read, so Position() stays right for
        // the next call.
        file->bufOffset = at + n;
        file->next = file->bufLen = 0;
        done += n;
        break;
    }
    return done;
}

static int32_t SeekTo(Mmio* file, int64_t target) {
    if (target < 0 || target > INT32_MAX) return -1;
    // A target inside the buffered bytes, including one just past them, only moves the read index:
    // bufOffset 4096 with 8192 bytes and target 12288 gives next 8192, which makes the next read
    // refill.
    if (target >= file->bufOffset && target <= file->bufOffset + file->bufLen) {
        file->next = int32_t(target - file->bufOffset);
    } else {
        file->bufOffset = target;
        file->next = file->bufLen = 0;
    }
    return int32_t(target);
}

int32_t MmioSeek(Mmio* file, int32_t offset, int origin) {
    if (!file) return -1;
    int64_t base;
    switch (origin) {
    case SEEK_FROM_START: base = 0; break;
    case SEEK_FROM_CURRENT: base = file->Position(); break;
    case SEEK_FROM_END: base = file->size; break;
    default: return -1;
    }
    return SeekTo(file, base + offset);
}

static uint32_t ReadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

static constexpr FourCC kRiff = MakeFourCC('R', 'I', 'F', 'F');
static constexpr FourCC kList = MakeFourCC('L', 'I', 'S', 'T');

// Reads the chunk header at the current position. Leaves the position at the
// chunk's data, or after the form type of a RIFF or LIST chunk.
static bool ReadHeader(Mmio* file, MmChunkInfo* chunk, int64_t limit) {
    int64_t start = file->Position();
    // The whole header must lie before the limit, so a header starting 4 bytes before a parent's
    // end fails.
    if (start + 8 > limit) return false;
    uint8_t head[8];
    if (MmioRead(file, head, 8) != 8) return false;
    chunk->ckid = ReadLe32(head);
    chunk->cksize = ReadLe32(head + 4);
    // The data offset is taken before any form type, so a RIFF or LIST chunk's cksize counts its
    // 4-byte type while the position is left after it.
    chunk->dwDataOffset = uint32_t(start + 8);
    chunk->fccType = 0;
    chunk->dwFlags = 0;
    if (chunk->ckid == kRiff || chunk->ckid == kList) {
        if (start + 12 > limit) return false;
        uint8_t type[4];
        if (MmioRead(file, type, 4) != 4) return false;
        chunk->fccType = ReadLe32(type);
    }
    return true;
}

uint32_t MmioDescend(Mmio* file, MmChunkInfo* chunk, const MmChunkInfo* parent, uint32_t flags) {
    if (!file || !chunk) return MMIOERR_CHUNKNOTFOUND;
    int64_t limit = file->size;
    if (parent) {
        int64_t end = int64_t(parent->dwDataOffset) + parent->cksize;
        if (end < limit) limit = end;
    }
    FourCC wantId = chunk->ckid;
    FourCC wantType = chunk->fccType;
    if (flags & MMIO_FINDRIFF) wantId = kRiff;
    if (flags & MMIO_FINDLIST) wantId = kList;
    // FINDLIST wins when both RIFF and LIST flags are given; with no find flag the first header
    // read is returned whatever its id.
    bool find = flags & (MMIO_FINDCHUNK | MMIO_FINDRIFF | MMIO_FINDLIST);

    for (;;) {
        MmChunkInfo found;
        if (!ReadHeader(file, &found, limit)) return MMIOERR_CHUNKNOTFOUND;
        bool match = !find || (found.ckid == wantId &&
                               (!(flags & (MMIO_FINDRIFF | MMIO_FINDLIST)) || found.fccType == wantType));
        if (match) {
            *chunk = found;
            return MMSYSERR_NOERROR;
        }
        // Skip this chunk (with its pad byte) and look at the next one.
        int64_t next = int64_t(found.dwDataOffset) + found.cksize + (found.cksize & 1);
        if (next >= limit || SeekTo(file, next) < 0) return MMIOERR_CHUNKNOTFOUND;
    }
}

uint32_t MmioAscend(Mmio* file, MmChunkInfo* chunk, uint32_t) {
    if (!file || !chunk) return MMIOERR_CANNOTSEEK;
    // Moves past the data and pad byte wherever reading stands inside the chunk, without checking
    // that end against the file size.
    int64_t end = int64_t(chunk->dwDataOffset) + chunk->cksize + (chunk->cksize & 1);
    return SeekTo(file, end) < 0 ? MMIOERR_CANNOTSEEK : MMSYSERR_NOERROR;
}

uint32_t MmioGetInfo(Mmio* file, MmioInfo* info, uint32_t) {
    if (!file || !info) return MMIOERR_CANNOTREAD;
    info->pchBuffer = file->buffer;
    info->pchNext = file->buffer ? file->buffer + file->next : nullptr;
    info->pchEndRead = file->buffer ? file->buffer + file->bufLen : nullptr;
    info->cchBuffer = file->capacity;
    info->lBufOffset = int32_t(file->bufOffset);
    info->lDiskOffset = int32_t(file->bufOffset + file->bufLen);
    return MMSYSERR_NOERROR;
}

// Takes the caller's read position back; a pointer outside the buffer is clamped.
static void TakeNext(Mmio* file, const MmioInfo* info) {
    // An info whose buffer is not this file's, or an unbuffered file, leaves the position
    // unchanged.
    if (!file->buffer || info->pchBuffer != file->buffer) return;
    intptr_t n = info->pchNext - file->buffer;
    if (n < 0) n = 0;
    if (n > file->bufLen) n = file->bufLen;
    file->next = int32_t(n);
}

uint32_t MmioSetInfo(Mmio* file, const MmioInfo* info, uint32_t) {
    if (!file || !info) return MMIOERR_CANNOTREAD;
    TakeNext(file, info);
    return MMSYSERR_NOERROR;
}

uint32_t MmioAdvance(Mmio* file, MmioInfo* info, uint32_t) {
    if (!file || !info) return MMIOERR_CANNOTREAD;
    if (!file->buffer) return MMIOERR_UNBUFFERED;
    TakeNext(file, info);
    // The caller's position is taken back before refilling, so consumed bytes are not read again;
    // at the end of the source the returned pchNext equals pchEndRead.
    file->Refill(file->Position());
    return MmioGetInfo(file, info, 0);
}

}  // namespace pf
