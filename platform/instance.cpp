/*
 * Keeps one copy of the program per user and display by binding a listening socket in the Linux
 * abstract namespace, under a name built from the given name, the user id and the display. A later
 * copy's bind fails with EADDRINUSE; that copy connects once to ask the holder to raise its window
 * and is told not to run. The holder's socket is non-blocking, so each ServeInstanceLock call
 * takes only the requests already waiting.
 */
#include "platform/instance.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/backend.h"

namespace pf {

namespace {

int lockSocket = -1;

socklen_t MakeAddress(const char* name, sockaddr_un* addr) {
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    // One byte short of sun_path, leaving room for the leading zero byte; snprintf cuts a longer
    // name to fit.
    char text[sizeof addr->sun_path - 1];
    InstanceLockAddress(name, text, sizeof text);
    const size_t n = std::strlen(text);
    // Abstract namespace: a leading zero byte, and the name is exactly n bytes.
    std::memcpy(addr->sun_path + 1, text, n);
    // The length ends at the name, so no terminator becomes part of it.
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + n);
}

void AskOwnerToRaise(const sockaddr_un& addr, socklen_t len) {
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return;
    if (connect(s, reinterpret_cast<const sockaddr*>(&addr), len) == 0) {
        const char request = 'R';
        (void)!send(s, &request, 1, MSG_NOSIGNAL);
    }
    close(s);
}

}  // namespace

void InstanceLockAddress(const char* name, char* out, size_t size) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') display = std::getenv("WAYLAND_DISPLAY");
    std::snprintf(out, size, "%s@%u%s%s", name ? name : "", unsigned(getuid()), display ? "/" : "",
                  display ? display : "");
}

bool AcquireInstanceLock(const char* name) {
    if (lockSocket >= 0) return true;
    sockaddr_un addr;
    const socklen_t len = MakeAddress(name, &addr);
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) return true;   // no lock to be had: run rather than refuse
    if (bind(s, reinterpret_cast<const sockaddr*>(&addr), len) != 0) {
        const int error = errno;
        close(s);
        // Any other bind failure also lets the program run unlocked.
        if (error != EADDRINUSE) return true;
        AskOwnerToRaise(addr, len);
        return false;
    }
    listen(s, 4);
    lockSocket = s;
    return true;
}

void ReleaseInstanceLock() {
    if (lockSocket < 0) return;
    close(lockSocket);
    lockSocket = -1;
}

bool InstanceLockHeld() { return lockSocket >= 0; }

void ServeInstanceLock() {
    if (lockSocket < 0) return;
    for (;;) {
        const int c = accept4(lockSocket, nullptr, nullptr, SOCK_CLOEXEC);
        // Once the queue is empty, accept fails and the loop ends; each accepted connection raises
        // the window without reading its byte.
        if (c < 0) return;
        close(c);
        CurrentBackend().RaiseWindow();
    }
}

}  // namespace pf
