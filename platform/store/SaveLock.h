#pragma once
// Keeps a second copy of the game off a save that one copy is using: an
// exclusive flock on `<save>.lock` in the save's folder, held for the life of
// this object. The operating system lets go of it when the process ends in
// any way, a kill or a crash included, so no stale lock is ever left behind.
// The lock file names the save rather than the folder, so that saves given
// with --store may share a folder.
#include <filesystem>
#include <string>

namespace engine {

class SaveLock {
  public:
    // Tries once to take the lock of the save `file`, creating its folder and
    // the lock file when needed; never waits.
    explicit SaveLock(const std::filesystem::path& file);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool IsHeld() const { return m_fd >= 0; }
    // Another process holds the lock: a copy of the game is using the save.
    bool IsHeldElsewhere() const { return m_heldElsewhere; }
    // Why the lock is not held, when it is not.
    const std::string& Problem() const { return m_problem; }

    static std::filesystem::path LockPathFor(const std::filesystem::path& file);

  private:
    int m_fd = -1;
    bool m_heldElsewhere = false;
    std::string m_problem;
};

}  // namespace engine
