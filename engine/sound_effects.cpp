// Sound effects: the sound table of static buffers, WAV reading and playing in turn.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "platform/dsound.h"
#include "platform/messages.h"
#include "platform/mmio.h"
#include "platform/resources.h"

int SoundReady = 0;
SoundSlot SoundTable[SoundTableSize];
pf::SoundDevice* SoundDevice = nullptr;
pf::SoundBuffer* PrimarySoundBuffer = nullptr;

namespace {

constexpr const char* kOperation = "elSound::LoadObject";
// Shift-JIS messages.
constexpr const char kTooManyCopies[] =   // ミックス数が多過ぎます
    "\x83\x7e\x83\x62\x83\x4e\x83\x58\x90\x94\x82\xaa\x91\xbd\x89\xdf\x82\xac\x82\xdc\x82\xb7";
constexpr const char kTooManyObjects[] =  // オブジェクト数が多過ぎます
    "\x83\x49\x83\x75\x83\x57\x83\x46\x83\x4e\x83\x67\x90\x94\x82\xaa\x91\xbd\x89\xdf\x82\xac\x82\xdc\x82\xb7";
constexpr const char kNoResource[] =      // WAVEリソースが見つかりません
    "WAVE\x83\x8a\x83\x5c\x81\x5b\x83\x58\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
constexpr const char kNoBuffer[] =        // サウンドバッファが生成できません
    "\x83\x54\x83\x45\x83\x93\x83\x68\x83\x6f\x83\x62\x83\x74\x83\x40\x82\xaa\x90\xb6\x90\xac\x82\xc5\x82\xab"
    "\x82\xdc\x82\xb9\x82\xf1";
constexpr const char kNameTooLong[] =     // ファイル名またはリソース名が長すぎます
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x96\xbc\x82\xdc\x82\xbd\x82\xcd\x83\x8a\x83\x5c\x81\x5b\x83\x58\x96\xbc"
    "\x82\xaa\x92\xb7\x82\xb7\x82\xac\x82\xdc\x82\xb7";

constexpr size_t kCanonicalHeader = 44;
constexpr uint32_t kBufferFlags =
    pf::DSBCAPS_STATIC | pf::DSBCAPS_CTRLFREQUENCY | pf::DSBCAPS_CTRLPAN | pf::DSBCAPS_CTRLVOLUME;

int Fail(const char* message) {
    elSystem::ReportError(kOperation, message);
    return -1;
}

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void ReleaseCopies(SoundSlot& slot) {
    for (pf::SoundBuffer*& copy : slot.copies) {
        if (copy) {
            copy->Stop();
            copy->Release();
            copy = nullptr;
        }
    }
}

}  // namespace

namespace elSound {

int Initialize() {
    SoundDevice = nullptr;
    PrimarySoundBuffer = nullptr;
    if (pf::SoundCreate(nullptr, &SoundDevice, nullptr) != pf::DS_OK) {
        SoundDevice = nullptr;
        SoundReady = 0;
        return 0;
    }
    if (SoundDevice->SetCooperativeLevel(pf::MainWindowHandle(), pf::DSSCL_PRIORITY) != pf::DS_OK)
        SoundDevice->SetCooperativeLevel(pf::MainWindowHandle(), pf::DSSCL_NORMAL);
    pf::SoundBufferDesc desc{};
    desc.dwSize = 36;
    desc.dwFlags = pf::DSBCAPS_PRIMARYBUFFER;
    SoundDevice->CreateSoundBuffer(&desc, &PrimarySoundBuffer, nullptr);
    for (SoundSlot& slot : SoundTable)
        for (pf::SoundBuffer*& copy : slot.copies) copy = nullptr;
    SoundReady = 1;
    return 1;
}

void ResetTable() {
    for (SoundSlot& slot : SoundTable) {
        slot.used = 0;
        slot.copyCount = 1;
        slot.currentCopy = 0;
        for (pf::SoundBuffer*& copy : slot.copies) copy = nullptr;
    }
}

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
    do {
        pf::MmChunkInfo riff{};
        if (pf::MmioDescend(file, &riff, nullptr, 0) != 0) break;
        if (riff.ckid != pf::MakeFourCC('R', 'I', 'F', 'F') || riff.fccType != pf::MakeFourCC('W', 'A', 'V', 'E')) break;

        pf::MmChunkInfo fmt{};
        fmt.ckid = pf::MakeFourCC('f', 'm', 't', ' ');
        if (pf::MmioDescend(file, &fmt, &riff, pf::MMIO_FINDCHUNK) != 0) break;
        if (fmt.cksize < 16) break;
        uint8_t pcm[16];
        if (pf::MmioRead(file, pcm, 16) != 16) break;
        uint16_t extra = 0;
        const uint16_t tag = uint16_t(pcm[0] | (pcm[1] << 8));
        if (tag != pf::WAVE_FORMAT_PCM) {
            uint8_t count[2];
            if (pf::MmioRead(file, count, 2) != 2) break;
            extra = uint16_t(count[0] | (count[1] << 8));
        }
        formatBlock = static_cast<uint8_t*>(std::malloc(sizeof(pf::WaveFormat) + extra));
        if (!formatBlock) break;
        std::memcpy(formatBlock, pcm, 16);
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
        if (end < 0 || chunk.cksize > uint32_t(end) - chunk.dwDataOffset) break;
        if (pf::MmioSeek(file, int32_t(chunk.dwDataOffset), pf::SEEK_FROM_START) < 0) break;

        dataBlock = static_cast<uint8_t*>(std::malloc(chunk.cksize ? chunk.cksize : 1));
        if (!dataBlock) break;
        pf::MmioInfo info{};
        pf::MmioGetInfo(file, &info, 0);
        uint32_t i = 0;
        for (; i < chunk.cksize; ++i) {
            if (info.pchNext == info.pchEndRead) {
                pf::MmioAdvance(file, &info, pf::MMIO_READ);
                if (info.pchNext == info.pchEndRead) break;
            }
            dataBlock[i] = *info.pchNext++;
        }
        pf::MmioSetInfo(file, &info, 0);
        if (i != chunk.cksize) break;

        *format = reinterpret_cast<pf::WaveFormat*>(formatBlock);
        *formatSize = uint32_t(sizeof(pf::WaveFormat)) + extra;
        *data = dataBlock;
        *dataSize = chunk.cksize;
        ok = true;
    } while (false);

    pf::MmioClose(file);
    if (!ok) {
        std::free(formatBlock);
        std::free(dataBlock);
        return 1;
    }
    return 0;
}

int LoadObject(const char* name, int count) {
    if (!SoundReady) return -1;
    if (count > SoundCopiesMax) return Fail(kTooManyCopies);
    int index = -1;
    for (int i = 0; i < SoundTableSize; ++i) {
        if (!SoundTable[i].used) {
            index = i;
            break;
        }
    }
    if (index < 0) return Fail(kTooManyObjects);

    char path[256];
    const int pathLength = std::snprintf(path, sizeof path, "%s%s", elSystem::GetProgramFolder(), name);
    pf::WaveFormat* format = nullptr;
    uint32_t formatSize = 0;
    uint8_t* samples = nullptr;
    uint32_t sampleBytes = 0;
    bool fromFile = false;
    // A path that does not fit the buffer names no file of ours: go to the resources.
    if (pathLength >= 0 && size_t(pathLength) < sizeof path)
        fromFile = ReadWaveFile(path, &format, &formatSize, &samples, &sampleBytes) == 0;
    if (!fromFile) {
        const pf::Resource* resource = pf::FindResource(name, "WAVE");
        if (!resource) resource = pf::FindResource(name, "RCDATA");
        if (!resource) return Fail(kNoResource);
        // A resource too short for its header, or claiming more samples than it holds, is no WAV.
        if (resource->size < kCanonicalHeader) return Fail(kNoResource);
        sampleBytes = Le32(resource->data + 40);
        if (sampleBytes > resource->size - kCanonicalHeader) return Fail(kNoResource);
        format = reinterpret_cast<pf::WaveFormat*>(const_cast<unsigned char*>(resource->data + 20));
        samples = const_cast<unsigned char*>(resource->data + kCanonicalHeader);
    }

    SoundSlot& slot = SoundTable[index];
    slot.copyCount = count;
    slot.currentCopy = 0;
    bool failed = false;
    for (int k = 0; k < count && !failed; ++k) {
        pf::SoundBufferDesc desc{};
        desc.dwSize = 36;
        desc.dwFlags = kBufferFlags;
        desc.dwBufferBytes = sampleBytes;
        desc.lpwfxFormat = format;
        if (SoundDevice->CreateSoundBuffer(&desc, &slot.copies[k], nullptr) != pf::DS_OK) {
            slot.copies[k] = nullptr;
            failed = true;
            break;
        }
        void* part1 = nullptr;
        void* part2 = nullptr;
        uint32_t bytes1 = 0, bytes2 = 0;
        if (slot.copies[k]->Lock(0, sampleBytes, &part1, &bytes1, &part2, &bytes2, 0) != pf::DS_OK) {
            failed = true;
            break;
        }
        if (fromFile) {
            std::memcpy(part1, samples, bytes1 < sampleBytes ? bytes1 : sampleBytes);
        } else {
            std::memcpy(part1, samples, bytes1);
            if (part2) std::memcpy(part2, samples + bytes1, bytes2);
        }
        slot.copies[k]->Unlock(part1, bytes1, part2, bytes2);
    }
    if (fromFile) {
        std::free(format);
        std::free(samples);
    }
    if (failed) {
        // The slot stays free, so the copies made before the failure go too.
        ReleaseCopies(slot);
        slot.copyCount = 1;
        return Fail(kNoBuffer);
    }
    slot.used = 1;
    if (std::strlen(name) > 30) return Fail(kNameTooLong);
    return index;
}

int Play(int slot, int copy) {
    if (!SoundReady || slot < 0 || slot >= SoundTableSize || !SoundTable[slot].used) return 0;
    SoundSlot& s = SoundTable[slot];
    int which = copy;
    if (copy == -1) {
        which = s.currentCopy;
        s.currentCopy = s.currentCopy + 1 >= s.copyCount ? 0 : s.currentCopy + 1;
    }
    if (which < 0 || which >= s.copyCount || which >= SoundCopiesMax) return 0;
    pf::SoundBuffer* buffer = s.copies[which];
    if (!buffer) return 0;
    buffer->Stop();
    buffer->SetCurrentPosition(0);
    buffer->Play(0, 0, 0);
    return 1;
}

void Release() {
    if (!SoundReady) return;
    for (SoundSlot& slot : SoundTable)
        if (slot.used) ReleaseCopies(slot);
    if (PrimarySoundBuffer) PrimarySoundBuffer->Release();
    if (SoundDevice) SoundDevice->Release();
    PrimarySoundBuffer = nullptr;
    SoundDevice = nullptr;
    // Nothing is left to play or load into.
    SoundReady = 0;
}

}  // namespace elSound
