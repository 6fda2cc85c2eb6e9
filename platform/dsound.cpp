#include "platform/dsound.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/mixer.h"

namespace pf {

namespace {

// Every buffer lives in this fixed table; entry 0 is the primary buffer.
constexpr int kMaxBuffers = 1024;
constexpr int kChunkFrames = 256;

struct Voice {
    bool used = false;
    bool primary = false;
    uint32_t flags = 0;
    uint8_t* data = nullptr;
    uint32_t bytes = 0;
    uint16_t channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;        // recorded rate of the samples
    uint32_t frames = 0;
    uint32_t frequency = 0;   // playback rate (SetFrequency)
    int32_t volume = 0, pan = 0;
    int32_t gainLeft = 32768, gainRight = 32768;  // Q15
    uint64_t pos = 0;         // frames, 32.32 fixed point
    uint64_t step = 0;
    bool playing = false, looping = false;
};

Voice voices[kMaxBuffers];
SoundBuffer handles[kMaxBuffers];
SoundDevice theDevice;
int deviceRefs = 0;

// Mixer state.
int mixerRefs = 0;
int mixerRate = 0;
bool backendLocked = false;
mixer::MusicRender musicRender = nullptr;
void* musicUser = nullptr;
int32_t accum[kChunkFrames * 2];
int16_t musicBlock[kChunkFrames * 2];

// The peak limiter between the summed stream and its 16-bit samples. Each
// frame waits LatencyFrames in a delay line while the gain for it is worked
// out, so the gain can ramp down over that time, never jumping (a jump is a
// click) and never letting a sample past LimitLevel. A gain once lowered is
// held for a while, so that low notes do not ripple it cycle by cycle, then it
// recovers along an exponential aimed a little above 1 and stops at exactly 1,
// in bounded time. Gains are fixed point, so a gain of 1 gives back the very
// sample that went in. Everything is fixed in size: the audio thread neither
// allocates nor waits here.
class Limiter {
public:
    Limiter() { Reset(44100); }

    void Reset(int rate) {
        latency_ = Clamp(rate * kLookAheadMs / 1000, 1, kMaxWindow - 1);
        window_ = latency_ + 1;
        hold_ = Clamp(rate * kHoldMs / 1000, window_, kMaxWindow);
        release_ = uint32_t(std::lround(-std::expm1(-1000.0 / (kReleaseTauMs * double(rate))) * 4294967296.0));
        Clear();
    }

    // Silence in the delay line and a gain of 1, at the same rate.
    void Clear() {
        for (int i = 0; i < kMaxWindow; ++i) {
            delay_[2 * i] = delay_[2 * i + 1] = 0;
            smoothing_[i] = kUnity;
        }
        smoothingSum_ = unitySum_ = int64_t(kUnity) * window_;
        envelope_ = kUnity;
        smoothingAt_ = delayAt_ = 0;
        queueHead_ = queueCount_ = 0;
        frame_ = 0;
        counts_ = mixer::LimiterCounts{};
    }

    int Latency() const { return latency_; }

    mixer::LimiterCounts Take() {
        mixer::LimiterCounts c = counts_;
        counts_ = mixer::LimiterCounts{};
        return c;
    }

    // `frames` summed stereo frames in, as many limited 16-bit frames out.
    void Run(const int32_t* in, int16_t* out, int frames) {
        for (int i = 0; i < frames; ++i, ++frame_) {
            const int32_t left = in[2 * i], right = in[2 * i + 1];
            while (queueCount_ > 0 && queue_[queueHead_].frame + uint64_t(hold_) <= frame_) Pop();
            const int32_t peak = std::max(std::abs(left), std::abs(right));
            if (peak > mixer::LimitLevel) Push(int32_t((int64_t(mixer::LimitLevel) << kGainBits) / peak));

            // Down at once to the least gain needed by any frame held in the
            // window, otherwise a step of the recovery.
            int32_t target = queueCount_ > 0 ? queue_[queueHead_].gain : kUnity;
            if (envelope_ < kUnity) {
                const int64_t step = ((int64_t(kUnity) + kUnity / kOvershoot - envelope_) * release_) >> 32;
                envelope_ = int32_t(std::min<int64_t>(kUnity, envelope_ + step));
            }
            envelope_ = std::min(envelope_, target);

            // The mean over the look-ahead turns the drop into a ramp that is
            // complete when the frame that asked for it leaves.
            smoothingSum_ += envelope_ - smoothing_[smoothingAt_];
            smoothing_[smoothingAt_] = envelope_;
            if (++smoothingAt_ == window_) smoothingAt_ = 0;
            const int64_t gain = smoothingSum_ == unitySum_ ? kUnity : smoothingSum_ / window_;

            const int32_t outLeft = delay_[2 * delayAt_], outRight = delay_[2 * delayAt_ + 1];
            delay_[2 * delayAt_] = left;
            delay_[2 * delayAt_ + 1] = right;
            if (++delayAt_ == latency_) delayAt_ = 0;
            ++counts_.frames;
            if (gain >= kUnity) {
                out[2 * i] = Saturate(outLeft);
                out[2 * i + 1] = Saturate(outRight);
            } else {
                ++counts_.limitedFrames;
                counts_.smallestGain = std::min(counts_.smallestGain, double(gain) / kUnity);
                out[2 * i] = Saturate(int32_t((outLeft * gain) >> kGainBits));
                out[2 * i + 1] = Saturate(int32_t((outRight * gain) >> kGainBits));
            }
        }
    }

private:
    static constexpr int kLookAheadMs = 2;
    static constexpr int kHoldMs = 20;         // longer than a half cycle of the lowest notes played
    static constexpr int kReleaseTauMs = 50;
    static constexpr int kOvershoot = 50;      // the recovery aims 1/50 above unity
    static constexpr int kMaxWindow = 4096;    // the hold at 192 kHz fits
    static constexpr int kGainBits = 30;
    static constexpr int32_t kUnity = int32_t(1) << kGainBits;

    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int16_t Saturate(int32_t s) { return int16_t(s > 32767 ? 32767 : (s < -32768 ? -32768 : s)); }

    // The least gain over the held frames, kept as a queue of rising gains:
    // a new gain drops every queued gain that is not below it.
    void Push(int32_t gain) {
        while (queueCount_ > 0 && queue_[(queueHead_ + queueCount_ - 1) % kMaxWindow].gain >= gain) --queueCount_;
        queue_[(queueHead_ + queueCount_) % kMaxWindow] = {gain, frame_};
        ++queueCount_;
    }
    void Pop() {
        queueHead_ = (queueHead_ + 1) % kMaxWindow;
        --queueCount_;
    }

    struct Held {
        int32_t gain;
        uint64_t frame;
    };

    int latency_ = 1, window_ = 2, hold_ = 2;
    uint32_t release_ = 0;                 // share of the way to the aim per frame, 32-bit fraction
    int32_t delay_[2 * kMaxWindow];        // the frames waiting, oldest at delayAt_
    int delayAt_ = 0;
    int32_t smoothing_[kMaxWindow];        // the envelope over the look-ahead
    int smoothingAt_ = 0;
    int64_t smoothingSum_ = 0;
    int64_t unitySum_ = 0;                 // the sum while the gain is 1 throughout
    int32_t envelope_ = kUnity;
    Held queue_[kMaxWindow];
    int queueHead_ = 0, queueCount_ = 0;
    uint64_t frame_ = 0;
    mixer::LimiterCounts counts_;
};

Limiter limiter;

int IndexOf(const SoundBuffer* buffer) {
    std::ptrdiff_t i = buffer - handles;
    return (i >= 0 && i < kMaxBuffers && voices[i].used) ? int(i) : -1;
}

int32_t Gain(double hundredthsDb) {
    double amp = std::pow(10.0, hundredthsDb / 2000.0);
    long g = std::lround(amp * 32768.0);
    return g > 32768 ? 32768 : int32_t(g);
}

void UpdateGains(Voice& v) {
    double left = v.volume, right = v.volume;
    if (v.pan > 0) left -= v.pan;
    if (v.pan < 0) right += v.pan;
    v.gainLeft = Gain(left);
    v.gainRight = Gain(right);
}

void UpdateStep(Voice& v) {
    v.step = mixerRate > 0 ? (uint64_t(v.frequency) << 32) / uint64_t(mixerRate) : 0;
}

template <int Bits>
inline int32_t Sample(const uint8_t* p) {
    if constexpr (Bits == 8) {
        return (int32_t(*p) - 128) << 8;
    } else {
        return int16_t(uint16_t(p[0]) | (uint16_t(p[1]) << 8));
    }
}

// Adds one voice into the accumulator, resampling linearly.
template <int Bits, int Channels>
void MixVoice(Voice& v, int32_t* acc, int frames) {
    constexpr int frameBytes = Bits / 8 * Channels;
    constexpr int sampleBytes = Bits / 8;
    const uint8_t* data = v.data;
    const uint32_t count = v.frames;
    const uint64_t end = uint64_t(count) << 32;
    uint64_t pos = v.pos;
    const uint64_t step = v.step;
    const int32_t gl = v.gainLeft, gr = v.gainRight;
    for (int i = 0; i < frames; ++i) {
        if (pos >= end) {
            if (!v.looping) {
                v.playing = false;
                pos = 0;
                break;
            }
            pos %= end;
        }
        uint32_t idx = uint32_t(pos >> 32);
        uint32_t nextIdx = idx + 1 < count ? idx + 1 : (v.looping ? 0 : idx);
        int32_t frac = int32_t((pos >> 17) & 0x7FFF);
        const uint8_t* a = data + size_t(idx) * frameBytes;
        const uint8_t* b = data + size_t(nextIdx) * frameBytes;
        int32_t l0 = Sample<Bits>(a), l1 = Sample<Bits>(b);
        int32_t l = l0 + (((l1 - l0) * frac) >> 15);
        int32_t r = l;
        if constexpr (Channels == 2) {
            int32_t r0 = Sample<Bits>(a + sampleBytes), r1 = Sample<Bits>(b + sampleBytes);
            r = r0 + (((r1 - r0) * frac) >> 15);
        }
        acc[2 * i] += (l * gl) >> 15;
        acc[2 * i + 1] += (r * gr) >> 15;
        pos += step;
    }
    v.pos = pos;
}

void MixAny(Voice& v, int32_t* acc, int frames) {
    if (v.bits == 8) {
        if (v.channels == 1) MixVoice<8, 1>(v, acc, frames); else MixVoice<8, 2>(v, acc, frames);
    } else {
        if (v.channels == 1) MixVoice<16, 1>(v, acc, frames); else MixVoice<16, 2>(v, acc, frames);
    }
}

void PullThunk(int16_t* out, int frames, void*) { mixer::Mix(out, frames); }

bool Playable(const WaveFormat& f) {
    return f.wFormatTag == WAVE_FORMAT_PCM && (f.nChannels == 1 || f.nChannels == 2) &&
           (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) &&
           f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8 &&
           f.nSamplesPerSec >= DSBFREQUENCY_MIN && f.nSamplesPerSec <= DSBFREQUENCY_MAX;
}

void FreeVoiceLocked(Voice& v, uint8_t** freeLater) {
    *freeLater = v.data;
    v = Voice{};
}

}  // namespace

// ---- mixer ----

int mixer::Acquire() {
    if (mixerRefs == 0) {
        // Nothing pulls while the output is closed. The output starts pulling
        // inside its open, so the limiter must already hold no trace of an
        // earlier run: its first block is the sum of what plays now.
        limiter.Clear();
        int rate = CurrentBackend().OpenAudio(&PullThunk, nullptr);
        if (rate <= 0) return 0;
        mixerRate = rate;
        // Nothing plays before this returns, so what the output has pulled so
        // far was silence; the limiter takes the device rate under the lock.
        CurrentBackend().LockAudio();
        limiter.Reset(rate);
        CurrentBackend().UnlockAudio();
    }
    ++mixerRefs;
    return mixerRate;
}

void mixer::Leave() {
    if (mixerRefs <= 0) return;
    if (--mixerRefs == 0) {
        CurrentBackend().CloseAudio();
        mixerRate = 0;
    }
}

int mixer::DeviceRate() { return mixerRate; }

int mixer::LatencyFrames() { return limiter.Latency(); }

mixer::LimiterCounts mixer::TakeLimiterCounts() {
    mixer::Lock();
    mixer::LimiterCounts counts = limiter.Take();
    mixer::Unlock();
    return counts;
}

void mixer::Lock() {
    backendLocked = mixerRefs > 0;
    if (backendLocked) CurrentBackend().LockAudio();
}

void mixer::Unlock() {
    if (backendLocked) CurrentBackend().UnlockAudio();
    backendLocked = false;
}

void mixer::SetMusicLocked(MusicRender render, void* user) {
    musicRender = render;
    musicUser = user;
}

void mixer::Mix(int16_t* out, int frames) {
    while (frames > 0) {
        int n = frames < kChunkFrames ? frames : kChunkFrames;
        std::memset(accum, 0, sizeof(int32_t) * 2 * size_t(n));
        if (musicRender) {
            musicRender(musicBlock, n, musicUser);
            for (int i = 0; i < 2 * n; ++i) accum[i] += musicBlock[i];
        }
        for (int k = 1; k < kMaxBuffers; ++k) {
            Voice& v = voices[k];
            if (v.used && v.playing) MixAny(v, accum, n);
        }
        limiter.Run(accum, out, n);
        out += 2 * n;
        frames -= n;
    }
}

// ---- device ----

SoundResult SoundCreate(const void*, SoundDevice** out, void* outer) {
    if (!out || outer) return DSERR_INVALIDPARAM;
    *out = nullptr;
    if (deviceRefs == 0 && mixer::Acquire() == 0) return DSERR_NODRIVER;
    ++deviceRefs;
    *out = &theDevice;
    return DS_OK;
}

SoundResult SoundDevice::SetCooperativeLevel(void*, uint32_t level) {
    if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
    return DS_OK;
}

SoundResult SoundDevice::CreateSoundBuffer(const SoundBufferDesc* desc, SoundBuffer** out, void* outer) {
    if (!desc || !out || outer || (desc->dwSize != 20 && desc->dwSize != 36)) return DSERR_INVALIDPARAM;
    *out = nullptr;
    if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
        if (desc->dwBufferBytes != 0 || desc->lpwfxFormat) return DSERR_INVALIDPARAM;
        mixer::Lock();
        voices[0] = Voice{};
        voices[0].used = voices[0].primary = true;
        voices[0].flags = desc->dwFlags;
        mixer::Unlock();
        *out = &handles[0];
        return DS_OK;
    }
    if (!desc->lpwfxFormat || desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX)
        return DSERR_INVALIDPARAM;
    const WaveFormat& f = *desc->lpwfxFormat;
    if (!Playable(f)) return DSERR_BADFORMAT;
    if (desc->dwBufferBytes < f.nBlockAlign) return DSERR_INVALIDPARAM;

    int slot = -1;
    for (int k = 1; k < kMaxBuffers; ++k) {
        if (!voices[k].used) { slot = k; break; }
    }
    if (slot < 0) return DSERR_OUTOFMEMORY;
    auto* data = static_cast<uint8_t*>(std::calloc(desc->dwBufferBytes, 1));
    if (!data) return DSERR_OUTOFMEMORY;
    // 8-bit silence is the midpoint.
    if (f.wBitsPerSample == 8) std::memset(data, 0x80, desc->dwBufferBytes);

    Voice v;
    v.used = true;
    v.flags = desc->dwFlags;
    v.data = data;
    v.bytes = desc->dwBufferBytes;
    v.channels = f.nChannels;
    v.bits = f.wBitsPerSample;
    v.blockAlign = f.nBlockAlign;
    v.rate = v.frequency = f.nSamplesPerSec;
    v.frames = v.bytes / v.blockAlign;
    mixer::Lock();
    voices[slot] = v;
    UpdateStep(voices[slot]);
    UpdateGains(voices[slot]);
    mixer::Unlock();
    *out = &handles[slot];
    return DS_OK;
}

uint32_t SoundDevice::Release() {
    if (deviceRefs <= 0) return 0;
    if (--deviceRefs > 0) return uint32_t(deviceRefs);
    // The device takes its buffers with it.
    for (int k = 0; k < kMaxBuffers; ++k) {
        if (voices[k].used) handles[k].Release();
    }
    mixer::Leave();
    return 0;
}

void ReleaseAllSound() {
    if (deviceRefs > 0) {
        deviceRefs = 1;
        theDevice.Release();
    }
}

int LiveSoundBuffers() {
    int n = 0;
    for (int k = 1; k < kMaxBuffers; ++k) n += voices[k].used;
    return n;
}

// ---- buffers ----

SoundResult SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1,
                              void** part2, uint32_t* bytes2, uint32_t flags) {
    int i = IndexOf(this);
    if (i < 0 || !part1 || !bytes1) return DSERR_INVALIDPARAM;
    Voice& v = voices[i];
    if (v.primary) return DSERR_INVALIDCALL;   // the primary buffer is the mixer's own
    if (flags & DSBLOCK_FROMWRITECURSOR) offset = 0;  // static buffers are written whole
    if (flags & DSBLOCK_ENTIREBUFFER) bytes = v.bytes;
    if (offset >= v.bytes || bytes == 0 || bytes > v.bytes) return DSERR_INVALIDPARAM;
    uint32_t first = v.bytes - offset < bytes ? v.bytes - offset : bytes;
    *part1 = v.data + offset;
    *bytes1 = first;
    if (part2) *part2 = bytes > first ? v.data : nullptr;
    if (bytes2) *bytes2 = part2 ? bytes - first : 0;
    return DS_OK;
}

SoundResult SoundBuffer::Unlock(void* part1, uint32_t, void*, uint32_t) {
    int i = IndexOf(this);
    if (i < 0 || voices[i].primary) return DSERR_INVALIDPARAM;
    Voice& v = voices[i];
    auto* p = static_cast<uint8_t*>(part1);
    if (!p || p < v.data || p >= v.data + v.bytes) return DSERR_INVALIDPARAM;
    return DS_OK;
}

SoundResult SoundBuffer::Play(uint32_t, uint32_t, uint32_t flags) {
    int i = IndexOf(this);
    if (i < 0) return DSERR_INVALIDPARAM;
    if (i == 0) return DS_OK;   // the primary buffer always runs
    mixer::Lock();
    voices[i].playing = true;
    voices[i].looping = flags & DSBPLAY_LOOPING;
    mixer::Unlock();
    return DS_OK;
}

SoundResult SoundBuffer::Stop() {
    int i = IndexOf(this);
    if (i < 0) return DSERR_INVALIDPARAM;
    mixer::Lock();
    if (i > 0) voices[i].playing = false;
    mixer::Unlock();
    return DS_OK;
}

SoundResult SoundBuffer::SetCurrentPosition(uint32_t byteOffset) {
    int i = IndexOf(this);
    if (i <= 0) return i < 0 ? DSERR_INVALIDPARAM : DSERR_INVALIDCALL;
    Voice& v = voices[i];
    if (byteOffset >= v.bytes) return DSERR_INVALIDPARAM;
    mixer::Lock();
    v.pos = uint64_t(byteOffset / v.blockAlign) << 32;
    mixer::Unlock();
    return DS_OK;
}

SoundResult SoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) {
    int i = IndexOf(this);
    if (i <= 0) return i < 0 ? DSERR_INVALIDPARAM : DSERR_INVALIDCALL;
    mixer::Lock();
    uint32_t at = uint32_t(voices[i].pos >> 32) * voices[i].blockAlign;
    mixer::Unlock();
    if (play) *play = at;
    if (write) *write = at;
    return DS_OK;
}

SoundResult SoundBuffer::GetStatus(uint32_t* status) {
    int i = IndexOf(this);
    if (i < 0 || !status) return DSERR_INVALIDPARAM;
    mixer::Lock();
    const Voice& v = voices[i];
    *status = i == 0 ? (DSBSTATUS_PLAYING | DSBSTATUS_LOOPING)
                     : (v.playing ? DSBSTATUS_PLAYING | (v.looping ? DSBSTATUS_LOOPING : 0) : 0);
    mixer::Unlock();
    return DS_OK;
}

SoundResult SoundBuffer::SetFrequency(uint32_t hz) {
    int i = IndexOf(this);
    if (i < 0) return DSERR_INVALIDPARAM;
    Voice& v = voices[i];
    if (!(v.flags & DSBCAPS_CTRLFREQUENCY) || v.primary) return DSERR_CONTROLUNAVAIL;
    if (hz != DSBFREQUENCY_ORIGINAL && (hz < DSBFREQUENCY_MIN || hz > DSBFREQUENCY_MAX)) return DSERR_INVALIDPARAM;
    mixer::Lock();
    v.frequency = hz == DSBFREQUENCY_ORIGINAL ? v.rate : hz;
    UpdateStep(v);
    mixer::Unlock();
    return DS_OK;
}

SoundResult SoundBuffer::SetPan(int32_t pan) {
    int i = IndexOf(this);
    if (i < 0) return DSERR_INVALIDPARAM;
    Voice& v = voices[i];
    if (!(v.flags & DSBCAPS_CTRLPAN) || v.primary) return DSERR_CONTROLUNAVAIL;
    if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
    mixer::Lock();
    v.pan = pan;
    UpdateGains(v);
    mixer::Unlock();
    return DS_OK;
}

SoundResult SoundBuffer::SetVolume(int32_t volume) {
    int i = IndexOf(this);
    if (i < 0) return DSERR_INVALIDPARAM;
    Voice& v = voices[i];
    if (!(v.flags & DSBCAPS_CTRLVOLUME) || v.primary) return DSERR_CONTROLUNAVAIL;
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
    mixer::Lock();
    v.volume = volume;
    UpdateGains(v);
    mixer::Unlock();
    return DS_OK;
}

uint32_t SoundBuffer::Release() {
    int i = IndexOf(this);
    if (i < 0) return 0;
    uint8_t* data = nullptr;
    mixer::Lock();
    FreeVoiceLocked(voices[i], &data);
    mixer::Unlock();
    std::free(data);
    return 0;
}

}  // namespace pf
