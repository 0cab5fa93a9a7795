/*
 * Writes the differences list, opened only at its first line, through a 64 KiB buffer that goes to
 * disk when full and on Close. When a write fails, Move opens the same file name in the next
 * folder (beside the input first, then each other folder in turn), copies the bytes already
 * flushed and deletes the old file; when no folder is left it throws. Only Close passes errors of
 * the last flush and close to the caller; the destructor writes what it can and stays silent.
 */
#include "gedcom/import_differences.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <utility>

#include "text/files.h"
#include "text/text_file.h"

namespace brantovel {

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
}

DifferencesFile::DifferencesFile(fs::path beside, std::vector<fs::path> elsewhere)
    : beside_(std::move(beside)), elsewhere_(std::move(elsewhere)) {}

DifferencesFile::~DifferencesFile() {
    if (fd_ >= 0) {
        int error;
        WriteAll(buffer_, error);  // what can still be written; an import that ends here has failed already
        ::close(fd_);
    }
}

void DifferencesFile::Line(std::string_view text) {
    if (fd_ < 0) Move(0);
    buffer_.append(text);
    buffer_.append("\r\n");
    if (buffer_.size() >= kBufferSize) Flush();
}

void DifferencesFile::Close() {
    if (fd_ < 0) return;
    Flush();
    if (::close(std::exchange(fd_, -1)) != 0) {
        const int error = errno;
        throw std::runtime_error("Het verschillenbestand " + FromPath(path_) + " kan niet geschreven worden (" +
                                 FileErrorText(error) + ").");
    }
}

// written_ grows only once the whole buffer is out, so a move copies just the earlier blocks and
// the buffer is then written again in full, never half of it twice.
void DifferencesFile::Flush() {
    int error = 0;
    while (!WriteAll(buffer_, error)) Move(error);
    written_ += buffer_.size();
    buffer_.clear();
}

// Retries after a signal and goes on after a partial write; a write of zero bytes counts as EIO,
// so the loop cannot spin.
bool DifferencesFile::WriteAll(std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

bool DifferencesFile::OpenAt(const fs::path& path, int& error) {
    std::error_code ec;
    if (!path.parent_path().empty()) fs::create_directories(path.parent_path(), ec);
    // A differences file of an earlier import goes; a link or a folder of that name stays.
    if (fs::is_regular_file(fs::symlink_status(path, ec))) fs::remove(path, ec);
    // O_EXCL with O_NOFOLLOW makes the open fail on a link or folder left at this path instead of
    // writing through it.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) error = errno;
    return fd_ >= 0;
}

bool DifferencesFile::CopyWritten(int from, int& error) {
    char block[64 * 1024];
    for (std::uintmax_t at = 0; at < written_;) {
        const ssize_t n = ::pread(from, block, std::size_t(std::min<std::uintmax_t>(sizeof block, written_ - at)),
                                  off_t(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        if (!WriteAll(std::string_view(block, std::size_t(n)), error)) return false;
        at += std::uintmax_t(n);
    }
    return true;
}

void DifferencesFile::Move(int error) {
    const int old = fd_;
    const fs::path oldPath = path_;
    // firstError_ keeps the first failure, of a write or an open, for whyElsewhere_ and for the
    // message NoPlace throws.
    if (old >= 0 && firstError_ == 0) firstError_ = error;
    fd_ = -1;
    while (next_ <= elsewhere_.size()) {
        const fs::path candidate = next_ == 0 ? beside_ : elsewhere_[next_ - 1] / beside_.filename();
        ++next_;
        int failure = 0;
        if (OpenAt(candidate, failure) && (old < 0 || CopyWritten(old, failure))) {
            path_ = candidate;
            break;
        }
        // A candidate that opened but took no copy is closed and deleted, so no partial file stays
        // behind.
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
            ::unlink(candidate.c_str());
        }
        if (firstError_ == 0) firstError_ = failure;
    }
    if (old >= 0) {
        ::close(old);
        if (fd_ >= 0) ::unlink(oldPath.c_str());  // what it held is in the new place now
    }
    if (fd_ < 0) NoPlace();
    if (path_ != beside_ && whyElsewhere_.empty()) whyElsewhere_ = FileErrorText(firstError_);
}

void DifferencesFile::NoPlace() const {
    throw std::runtime_error("Het verschillenbestand " + FromPath(beside_) + " kan niet aangemaakt worden (" +
                             FileErrorText(firstError_) + ").");
}

}  // namespace brantovel
