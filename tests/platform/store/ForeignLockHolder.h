#pragma once
// Another process that holds a save's lock until it is killed: the first
// copy of the game, as a second copy or a test meets it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/store/SaveLock.h"

namespace storetest {

class ForeignLockHolder {
  public:
    explicit ForeignLockHolder(const std::filesystem::path& save) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        std::fflush(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            engine::SaveLock lock(save);
            const char held = lock.IsHeld() ? 1 : 0;
            if (::write(ready[1], &held, 1) != 1) ::_exit(3);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char held = 0;
        if (m_pid > 0) m_holds = ::read(ready[0], &held, 1) == 1 && held == 1;
        ::close(ready[0]);
    }
    ~ForeignLockHolder() { Kill(); }
    ForeignLockHolder(const ForeignLockHolder&) = delete;
    ForeignLockHolder& operator=(const ForeignLockHolder&) = delete;

    // Whether the other process took the lock.
    bool holds() const { return m_holds; }
    // Dies as a crashed game would, without letting go of anything itself.
    void Kill() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

  private:
    pid_t m_pid = -1;
    bool m_holds = false;
};

}  // namespace storetest
