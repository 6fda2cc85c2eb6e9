// The single-instance lock: a Linux abstract-namespace socket. The kernel
// drops it with its process, however that process ends, so a crashed copy
// never blocks the next start. The lock belongs to the user's session (user
// id and display), as a named lock of a desktop session does.
#pragma once

#include <cstddef>

namespace pf {

// True when this is the only copy (the lock is now ours). False when another
// copy holds it; that copy has been asked to raise its window.
bool AcquireInstanceLock(const char* name);
void ReleaseInstanceLock();
bool InstanceLockHeld();

// Answers the raise requests of later copies; the event pump calls it.
void ServeInstanceLock();

// The socket name used for `name` in this session (without the leading zero
// byte of the abstract namespace), for diagnostics and tests.
void InstanceLockAddress(const char* name, char* out, size_t size);

}  // namespace pf
