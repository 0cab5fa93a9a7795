#include "hlp/hlp_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "text/files.h"

namespace brantovel {

namespace fs = std::filesystem;

namespace {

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

// A file of our own beside the target, created exclusively, removed again
// unless it was renamed into place.
class Temporary {
public:
    explicit Temporary(const fs::path& target) : target_(target) {
        static std::mt19937_64 random{std::random_device{}()};
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            path_ = target_;
            path_ += ".tmp-" + std::to_string(random() % 1000000000);
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ < 0) error_ = errno;
    }
    ~Temporary() {
        if (fd_ >= 0) ::close(fd_);
        if (!placed_) ::unlink(path_.c_str());
    }
    int error() const { return error_; }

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

    // Closes the file and puts it in place, never over an existing one.
    bool Place() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return Failed(errno);
        if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0) {
            placed_ = true;
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS) return Failed(errno);
        // A file system without that rename: a hard link does not replace either.
        if (::link(path_.c_str(), target_.c_str()) != 0) return Failed(errno);
        return true;  // the temporary name goes in the destructor
    }

private:
    bool Failed(int error) {
        error_ = error;
        return false;
    }
    fs::path target_, path_;
    int fd_ = -1;
    int error_ = 0;
    bool placed_ = false;
};

}  // namespace

std::string FileNotMadeMessage(const fs::path& path, int error) {
    return "Verwerking afgebroken omdat het bestand\n" + FromPath(path) + "\nniet aangemaakt kon worden.\n" + Cause(error);
}

Result WriteFileSafely(const fs::path& path, std::string_view bytes) {
    return WriteFileSafely(path, std::vector<std::string_view>{bytes});
}

Result WriteFileSafely(const fs::path& path, const std::vector<std::string_view>& pieces) {
    Temporary file(path);
    bool written = file.error() == 0;
    for (const std::string_view piece : pieces) written = written && file.Write(piece.data(), piece.size());
    if (!written || !file.Place()) return Result::Failed(FileNotMadeMessage(path, file.error()));
    return Result::Done();
}

Result CopyFileSafely(const fs::path& source, const fs::path& destination) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Result::Failed("Het bestand " + FromPath(source) + " kon niet gelezen worden.");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{in};
    Temporary file(destination);
    if (file.error() != 0) return Result::Failed(FileNotMadeMessage(destination, file.error()));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Result::Failed("Het bestand " + FromPath(source) + " kon niet gelezen worden.");
        if (n == 0) break;
        if (!file.Write(buffer, std::size_t(n))) return Result::Failed(FileNotMadeMessage(destination, file.error()));
    }
    if (!file.Place()) return Result::Failed(FileNotMadeMessage(destination, file.error()));
    return Result::Done();
}

Result MakeFolders(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec))
        return Result::Failed("De directorie " + FromPath(path) + " kon niet aangemaakt worden.\n" +
                              Cause(ec ? ec.value() : ENOTDIR));
    return Result::Done();
}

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
