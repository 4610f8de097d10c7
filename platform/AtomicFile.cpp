/*
 * Replaces, copies, renames and deletes files so that a change of name happens in one step and is
 * then pushed to the disk. Both write overloads and copy end in the same routine, which fills a
 * temporary file, flushes it and renames it over the target; commit joins that path at the flush,
 * for a temporary filled elsewhere. Paths go through FileSystem::resolve before the system calls,
 * except commit's temporary, which is used as given. No state is kept between calls.
 */
#include "platform/AtomicFile.h"

#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

// Works on the text alone: "saves/a.dat" gives "saves", "/a.dat" gives "/" and a bare "a.dat"
// gives ".", so the result can always be opened as a folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the
// remaining 6. Size 0 succeeds without touching data, which may then be null.
bool writeAllBytes(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool syncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    // The close stands first so that the descriptor is released even when the flush failed.
    return ::close(fd) == 0 && ok;
}

} // namespace

std::string AtomicFile::temporaryPath(const std::string& path) {
    return FileSystem::resolve(path) + ".tmp";
}

bool AtomicFile::syncFolderOf(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool AtomicFile::write(const std::string& path, const void* data, size_t size) {
    const std::string target = FileSystem::resolve(path);
    const std::string temporary = temporaryPath(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = writeAllBytes(fd, static_cast<const unsigned char*>(data), size);
    // The flush must precede the rename, or a power cut could leave the new name on incomplete
    // content.
    ok = ok && ::fsync(fd) == 0;
    // close() can report a delayed write error (network and some local file systems).
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The data is safe once renamed; a folder that cannot be flushed only weakens the guarantee
    // against a power cut, so it does not turn a completed replacement into a failure.
    syncFolderOf(target);
    return true;
}

bool AtomicFile::write(const std::string& path, const std::vector<unsigned char>& bytes) {
    return write(path, bytes.data(), bytes.size());
}

bool AtomicFile::commit(const std::string& temporary, const std::string& path) {
    const std::string target = FileSystem::resolve(path);
    struct stat st {};
    bool ok = ::stat(temporary.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    ok = ok && syncFile(temporary);
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(target);
    return true;
}

bool AtomicFile::copy(const std::string& from, const std::string& to) {
    std::vector<unsigned char> bytes;
    struct stat st {};
    const std::string source = FileSystem::resolve(from);
    // Only regular files: copying a folder or a device into a profile name makes no sense.
    if (::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // The source is read whole before the target is touched, so a failed read changes nothing.
    if (!FileSystem::readFile(source, bytes)) return false;
    return write(to, bytes);
}

bool AtomicFile::move(const std::string& from, const std::string& to) {
    const std::string source = FileSystem::resolve(from);
    const std::string target = FileSystem::resolve(to);
    if (::rename(source.c_str(), target.c_str()) != 0) return false;
    syncFolderOf(target);
    // A rename within one folder needs only the one flush above.
    if (folderOf(source) != folderOf(target)) syncFolderOf(source);
    return true;
}

bool AtomicFile::remove(const std::string& path) {
    const std::string target = FileSystem::resolve(path);
    if (::unlink(target.c_str()) != 0) return false;
    syncFolderOf(target);
    return true;
}

} // namespace platform
