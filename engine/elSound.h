// elSound: sound-effect table and MIDI music.
#pragma once

#include <cstdint>

extern int SoundReady;
extern int MidiOpen;
extern int MidiLoop;

namespace elSound {

int Initialize();
void ResetTable();               // the sound table's initial values (display set-up)
int LoadObject(const char* name, int count);
int Play(int slot, int copy);
void Release();

int InitMidi();
void PlayMidi(const char* name, int loop);
void LoopMidi();
void StopMidi();

}  // namespace elSound
