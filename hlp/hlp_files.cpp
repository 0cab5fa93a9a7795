/*
 * Writes the files of the HLP folder through POSIX calls. Each target is opened with O_CREAT,
 * O_EXCL and O_NOFOLLOW, so a file or symbolic link already at that name makes the open fail. It
 * is then filled by a write loop that resumes after interruptions and partial writes. NewFile
 * records the error number of the call that failed, and the public functions turn that number into
 * one Dutch message through FileNotMadeMessage and Cause. MakeFolders and ReadWholeFile are the
 * folder and reading helpers of the same output.
 */
#include "hlp/hlp_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "text/files.h"

namespace brantovel {

namespace fs = std::filesystem;

namespace {

// Maps an errno value to the cause line of a message. Related numbers share a text, and any other
// number falls back to the system's strerror text, wrapped as "Systeemfout: ... .".
std::string Cause(int error) {
    switch (error) {
        case ENOSPC: case EDQUOT: return "De schijf is vol.";
        case EACCES: case EPERM: return "Er is geen toestemming om daar te schrijven.";
        case EROFS: return "De schijf kan alleen gelezen worden.";
        case ENOENT: case ENOTDIR: return "De map bestaat niet.";
        case EEXIST: return "Er staat al een bestand met die naam.";
        case ENAMETOOLONG: return "De naam is te lang.";
        case EFBIG: return "Het bestand wordt te groot.";
        default: return std::string("Systeemfout: ") + std::strerror(error) + ".";
    }
}

// A new file of the HLP folder. The folder itself is written whole or not at
// all (it is a temporary until the output is complete), so a file needs no
// temporary of its own: it is only created exclusively, never through a link.
class NewFile {
public:
    // A failed open leaves fd_ negative and keeps errno in error_. Callers check error() before
    // calling Write, since Write does not test fd_.
    explicit NewFile(const fs::path& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)) {
        if (fd_ < 0) error_ = errno;
    }
    ~NewFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    int error() const { return error_; }

    // write may take fewer bytes than asked, so the loop advances data and size until size is 0.
    // For example, 100 bytes can go out as 60 and then 40. EINTR repeats the same call. A return
    // of 0 is recorded as ENOSPC, so the loop cannot spin without progress.
    bool Write(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return Failed(n < 0 ? errno : ENOSPC);
            data += n;
            size -= std::size_t(n);
        }
        return true;
    }

    // exchange sets fd_ to -1 before closing, so the destructor never closes the descriptor a
    // second time, even when close itself fails. In that case the failure keeps errno as the
    // reported error.
    bool Close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0 || Failed(errno);
    }

private:
    bool Failed(int error) {
        error_ = error;
        return false;
    }
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace

std::string FileNotMadeMessage(const fs::path& path, int error) {
    return "Verwerking afgebroken omdat het bestand\n" + FromPath(path) + "\nniet aangemaakt kon worden.\n" + Cause(error);
}

Result WriteNewFile(const fs::path& path, std::string_view bytes) {
    return WriteNewFile(path, std::vector<std::string_view>{bytes});
}

// Once written is false the && skips every later piece and also skips Close; the destructor then
// closes the descriptor. The message uses the error of the first failing call. An empty list of
// pieces still creates an empty file.
Result WriteNewFile(const fs::path& path, const std::vector<std::string_view>& pieces) {
    NewFile file(path);
    bool written = file.error() == 0;
    for (const std::string_view piece : pieces) written = written && file.Write(piece.data(), piece.size());
    if (!written || !file.Close()) return Result::Failed(FileNotMadeMessage(path, file.error()));
    return Result::Done();
}

// The source is closed by Closer on every return. The destination is created before anything is
// read, so an existing destination fails before any copying. Data moves in 64 KiB blocks until
// read returns 0.
Result CopyToNewFile(const fs::path& source, const fs::path& destination) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Result::Failed("Het bestand " + FromPath(source) + " kon niet gelezen worden.");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{in};
    NewFile file(destination);
    if (file.error() != 0) return Result::Failed(FileNotMadeMessage(destination, file.error()));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Result::Failed("Het bestand " + FromPath(source) + " kon niet gelezen worden.");
        if (n == 0) break;
        if (!file.Write(buffer, std::size_t(n))) return Result::Failed(FileNotMadeMessage(destination, file.error()));
    }
    if (!file.Close()) return Result::Failed(FileNotMadeMessage(destination, file.error()));
    return Result::Done();
}

// create_directories accepts a folder that already exists. The is_directory check catches a path
// that ends up being something else; when no error code is set then, the cause given is ENOTDIR.
Result MakeFolders(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec))
        return Result::Failed("De directorie " + FromPath(path) + " kon niet aangemaakt worden.\n" +
                              Cause(ec ? ec.value() : ENOTDIR));
    return Result::Done();
}

// bytes is cleared only after the open succeeds, so a file that cannot be opened leaves the
// caller's string as it was. A read error returns false and keeps the bytes read up to that point.
bool ReadWholeFile(const fs::path& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bytes.clear();
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return ok;
}

}  // namespace brantovel
