/*
 * Takes a lock without waiting, on a file beside the save. The constructor either keeps the open
 * descriptor, which carries the lock, or leaves m_fd at -1 with the reason in m_problem.
 */
#include "platform/store/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {
std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}
}  // namespace

std::filesystem::path SaveLock::LockPathFor(const std::filesystem::path& file) {
    std::filesystem::path lock = file;
    lock += ".lock";
    return lock;
}

SaveLock::SaveLock(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path lock = LockPathFor(file);
    // Without O_CLOEXEC a program started by exec would inherit the descriptor and could keep the
    // lock after this process ends.
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        m_problem = lock.string() + " cannot be opened: " + ErrnoText(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        m_heldElsewhere = error == EWOULDBLOCK;
        m_problem = m_heldElsewhere ? "another copy of the game is using the save " + file.string()
                                    : lock.string() + " cannot be locked: " + ErrnoText(error);
        return;
    }
    m_fd = fd;
}

SaveLock::~SaveLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing lets go of the lock
}

}  // namespace engine
