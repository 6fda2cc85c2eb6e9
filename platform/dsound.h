// Sound effects in the shape of DirectSound: a device, cooperative levels, a
// primary buffer and static secondary buffers that are locked, filled,
// unlocked, stopped, rewound and played. Every playing buffer is mixed in
// software, together with the music, into the one stereo 16-bit stream that
// the backend's audio output pulls (see platform/mixer.h).
#pragma once

#include <cstdint>

namespace pf {

#pragma pack(push, 1)
// WAVEFORMATEX: 18 bytes, followed by cbSize extra bytes for non-PCM formats.
struct WaveFormat {
    uint16_t wFormatTag;
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;
    uint16_t wBitsPerSample;
    uint16_t cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WaveFormat) == 18);

constexpr uint16_t WAVE_FORMAT_PCM = 1;

// Result codes (HRESULT values).
using SoundResult = int32_t;
constexpr SoundResult DS_OK = 0;
constexpr SoundResult DSERR_INVALIDPARAM = int32_t(0x80070057u);
constexpr SoundResult DSERR_OUTOFMEMORY = int32_t(0x8007000Eu);
constexpr SoundResult DSERR_BADFORMAT = int32_t(0x88780064u);
constexpr SoundResult DSERR_NODRIVER = int32_t(0x88780078u);
constexpr SoundResult DSERR_CONTROLUNAVAIL = int32_t(0x8878001Eu);
constexpr SoundResult DSERR_INVALIDCALL = int32_t(0x88780032u);

// Cooperative levels.
constexpr uint32_t DSSCL_NORMAL = 1;
constexpr uint32_t DSSCL_PRIORITY = 2;
constexpr uint32_t DSSCL_EXCLUSIVE = 3;
constexpr uint32_t DSSCL_WRITEPRIMARY = 4;

// Buffer capabilities.
constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x01;
constexpr uint32_t DSBCAPS_STATIC = 0x02;
constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
constexpr uint32_t DSBCAPS_CTRLPAN = 0x40;
constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x80;

constexpr uint32_t DSBPLAY_LOOPING = 0x01;
constexpr uint32_t DSBSTATUS_PLAYING = 0x01;
constexpr uint32_t DSBSTATUS_LOOPING = 0x04;
constexpr uint32_t DSBLOCK_FROMWRITECURSOR = 0x01;
constexpr uint32_t DSBLOCK_ENTIREBUFFER = 0x02;

constexpr uint32_t DSBSIZE_MIN = 4;
constexpr uint32_t DSBSIZE_MAX = 0x0FFFFFFF;
constexpr int32_t DSBVOLUME_MIN = -10000, DSBVOLUME_MAX = 0;
constexpr int32_t DSBPAN_LEFT = -10000, DSBPAN_RIGHT = 10000;
constexpr uint32_t DSBFREQUENCY_MIN = 100, DSBFREQUENCY_MAX = 200000, DSBFREQUENCY_ORIGINAL = 0;

struct SoundBufferDesc {
    uint32_t dwSize;          // 20 or 36, as the two versions of the block are long
    uint32_t dwFlags;
    uint32_t dwBufferBytes;   // 0 for the primary buffer
    uint32_t dwReserved;
    const WaveFormat* lpwfxFormat;  // null for the primary buffer
};

class SoundBuffer {
public:
    SoundResult Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1,
                     void** part2, uint32_t* bytes2, uint32_t flags);
    SoundResult Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2);
    SoundResult Play(uint32_t reserved, uint32_t priority, uint32_t flags);
    SoundResult Stop();
    SoundResult SetCurrentPosition(uint32_t byteOffset);
    SoundResult GetCurrentPosition(uint32_t* play, uint32_t* write);
    SoundResult GetStatus(uint32_t* status);
    SoundResult SetFrequency(uint32_t hz);
    SoundResult SetPan(int32_t pan);
    SoundResult SetVolume(int32_t volume);
    uint32_t Release();
};

class SoundDevice {
public:
    SoundResult SetCooperativeLevel(void* window, uint32_t level);
    SoundResult CreateSoundBuffer(const SoundBufferDesc* desc, SoundBuffer** out, void* outer);
    uint32_t Release();
};

// DirectSoundCreate on the default device. Fails with DSERR_NODRIVER when the
// backend has no audio output, and with DSERR_ALLOCATED-like DSERR_INVALIDCALL
// when a device is already open (there is one device per process).
SoundResult SoundCreate(const void* deviceGuid, SoundDevice** out, void* outer);

// Closes the device whatever its reference count, with every buffer (tests:
// a clean start after code that opened sound and never released it).
void ReleaseAllSound();

// Number of secondary buffers in existence (tests check that release gives them back).
int LiveSoundBuffers();

}  // namespace pf
