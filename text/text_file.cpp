/*
 * Writes text files through a FILE stream with its own 64 KiB buffer in front of it. Open, used by
 * Create and Append, resets the state. Write and Line collect bytes, and Close flushes them and
 * reports whether anything failed since the open. Fail keeps the errno of the first failure, which
 * Cause turns into a Dutch phrase through FileErrorText.
 */
#include "text/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/files.h"

namespace brantovel {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
}

std::string FileErrorText(int error) {
    switch (error) {
        case ENOSPC: case EDQUOT: return "schijf vol";
        case EFBIG: return "bestand te groot";
        case EACCES: case EPERM: return "geen toestemming";
        case EROFS: return "alleen-lezen schijf";
        case EEXIST: return "bestaat al";
        case ELOOP: return "een koppeling staat op die plaats";
        case ENOENT: case ENOTDIR: return "map niet aanwezig";
        case EIO: return "leesfout of schrijffout van de schijf";
        // A failure that was recorded while errno was still zero.
        case 0: return "onbekende oorzaak";
        default: return "fout " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

bool TextFile::Create(const std::filesystem::path& path) { return Open(path, true); }

bool TextFile::Append(const std::filesystem::path& path) { return Open(path, false); }

bool TextFile::Open(const std::filesystem::path& path, bool create) {
    Close();
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    failed_ = false;
    error_ = 0;
    // Create fails on any existing name, a link included. Append needs the file to exist already,
    // since it does not create one.
    const int flags = create ? O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC : O_WRONLY | O_APPEND | O_CLOEXEC;
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd >= 0) {
        file_ = ::fdopen(fd, create ? "wb" : "ab");
        // The descriptor is closed here only when no stream took it over.
        if (!file_) ::close(fd);
    }
    if (!file_) Fail();
    return !failed_;
}

void TextFile::Fail() {
    if (!failed_) error_ = errno;
    failed_ = true;
}

void TextFile::Line(std::string_view text) {
    Write(text);
    Write("\r\n");
}

void TextFile::Write(std::string_view text) {
    if (!file_) {
        // Without an open file nothing is written, and the file counts as failed.
        failed_ = true;
        return;
    }
    buffer_.append(text);
    if (buffer_.size() >= kBufferSize) Flush();
}

void TextFile::Flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) Fail();
    // The buffer is emptied even after a failed write, so the lost bytes are not tried again.
    buffer_.clear();
}

bool TextFile::Close() {
    if (file_) {
        Flush();
        // A failure at any of these steps is kept by Fail, so Close and Failed report it.
        if (std::fflush(file_) != 0) Fail();
        if (std::fclose(file_) != 0) Fail();
        file_ = nullptr;
    }
    return !failed_;
}

std::string TextFile::Cause() const { return FileErrorText(error_); }

}  // namespace brantovel
