// elSound: sound-effect table and MIDI music.
#pragma once

#include <cstdint>

namespace pf { class SoundDevice; class SoundBuffer; struct WaveFormat; }

extern int SoundReady;
extern int MidiOpen;
extern int MidiLoop;

constexpr int SoundTableSize = 70;
constexpr int SoundCopiesMax = 10;

struct SoundSlot {
    int32_t used;                 // 1 once a sound is loaded into the slot
    int32_t copyCount;            // buffer copies, 1 to SoundCopiesMax
    int32_t currentCopy;          // the copy the next play uses
    pf::SoundBuffer* copies[SoundCopiesMax];
};
extern SoundSlot SoundTable[SoundTableSize];
extern pf::SoundDevice* SoundDevice;          // null when no sound device opened
extern pf::SoundBuffer* PrimarySoundBuffer;

namespace elSound {

int Initialize();
void ResetTable();               // the sound table's initial values (display set-up)
int LoadObject(const char* name, int count);
// 0 on success (the caller owns and frees both blocks with std::free), 1 on failure.
int ReadWaveFile(const char* path, pf::WaveFormat** format, uint32_t* formatSize, uint8_t** data, uint32_t* dataSize);
int Play(int slot, int copy);
void Release();

int InitMidi();
void PlayMidi(const char* name, int loop);
void LoopMidi();
void StopMidi();

}  // namespace elSound
