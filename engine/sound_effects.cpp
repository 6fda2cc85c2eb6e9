// Sound effects: the sound table of static buffers, WAV reading and playing in turn.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "platform/dsound.h"
#include "platform/messages.h"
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

// A sound's format and samples: blocks read from a file, which the source
// owns and frees, or the bytes of a resource, which it only borrows.
class WaveSource {
public:
    WaveSource() = default;
    WaveSource(const WaveSource&) = delete;
    WaveSource& operator=(const WaveSource&) = delete;
    ~WaveSource() {
        std::free(fileFormat_);
        std::free(fileSamples_);
    }

    bool ReadFile(const char* path) {
        uint32_t formatSize = 0;
        if (elSound::ReadWaveFile(path, &fileFormat_, &formatSize, &fileSamples_, &bytes) != 0) return false;
        format = fileFormat_;
        samples = fileSamples_;
        return true;
    }

    // A resource holds a whole WAV file with the canonical header. One too
    // short for that header, or claiming more samples than it holds, is no WAV.
    bool Borrow(const pf::Resource& resource) {
        if (resource.size < kCanonicalHeader) return false;
        const uint32_t claimed = Le32(resource.data + 40);
        if (claimed > resource.size - kCanonicalHeader) return false;
        format = reinterpret_cast<const pf::WaveFormat*>(resource.data + 20);
        samples = resource.data + kCanonicalHeader;
        bytes = claimed;
        return true;
    }

    const pf::WaveFormat* format = nullptr;
    const uint8_t* samples = nullptr;
    uint32_t bytes = 0;

private:
    pf::WaveFormat* fileFormat_ = nullptr;
    uint8_t* fileSamples_ = nullptr;
};

// Makes `count` static buffers, each holding the whole sound. On a failure
// the copies made so far go again, so the slot is left as it was.
bool FillCopies(SoundSlot& slot, int count, const WaveSource& source) {
    for (int k = 0; k < count; ++k) {
        pf::SoundBufferDesc desc{};
        desc.dwSize = 36;
        desc.dwFlags = kBufferFlags;
        desc.dwBufferBytes = source.bytes;
        desc.lpwfxFormat = source.format;
        void* part1 = nullptr;
        void* part2 = nullptr;
        uint32_t bytes1 = 0, bytes2 = 0;
        if (SoundDevice->CreateSoundBuffer(&desc, &slot.copies[k], nullptr) != pf::DS_OK) {
            slot.copies[k] = nullptr;
            ReleaseCopies(slot);
            return false;
        }
        if (slot.copies[k]->Lock(0, source.bytes, &part1, &bytes1, &part2, &bytes2, 0) != pf::DS_OK) {
            ReleaseCopies(slot);
            return false;
        }
        // The lock may hand the buffer out in two parts; the samples fill them in order.
        const uint32_t first = bytes1 < source.bytes ? bytes1 : source.bytes;
        std::memcpy(part1, source.samples, first);
        if (part2) {
            const uint32_t rest = source.bytes - first;
            std::memcpy(part2, source.samples + first, bytes2 < rest ? bytes2 : rest);
        }
        slot.copies[k]->Unlock(part1, bytes1, part2, bytes2);
    }
    return true;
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
    if (SoundDevice->SetCooperativeLevel(MainWindow, pf::DSSCL_PRIORITY) != pf::DS_OK)
        SoundDevice->SetCooperativeLevel(MainWindow, pf::DSSCL_NORMAL);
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
    // A path that does not fit the buffer names no file of ours: go to the resources.
    const bool pathFits = pathLength >= 0 && size_t(pathLength) < sizeof path;
    WaveSource source;
    if (!pathFits || !source.ReadFile(path)) {
        const pf::Resource* resource = pf::FindResource(name, "WAVE");
        if (!resource) resource = pf::FindResource(name, "RCDATA");
        if (!resource || !source.Borrow(*resource)) return Fail(kNoResource);
    }

    SoundSlot& slot = SoundTable[index];
    if (!FillCopies(slot, count, source)) return Fail(kNoBuffer);
    slot.copyCount = count;
    slot.currentCopy = 0;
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
