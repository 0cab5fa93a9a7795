#include "text/text_file.h"

#include "text/files.h"

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
}

bool TextFile::Create(const std::string& path) { return CreateAt(ToPath(path)); }

bool TextFile::CreateAt(const std::filesystem::path& path) { return Open(path, "wb"); }

bool TextFile::Append(const std::string& path) { return Open(ToPath(path), "ab"); }

bool TextFile::Open(const std::filesystem::path& path, const char* mode) {
    Close();
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    file_ = std::fopen(path.c_str(), mode);
    failed_ = file_ == nullptr;
    return !failed_;
}

void TextFile::Line(std::string_view text) {
    Write(text);
    Write("\r\n");
}

void TextFile::Write(std::string_view text) {
    if (!file_) {
        failed_ = true;
        return;
    }
    buffer_.append(text);
    if (buffer_.size() >= kBufferSize) Flush();
}

void TextFile::Flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
    buffer_.clear();
}

bool TextFile::Close() {
    if (file_) {
        Flush();
        if (std::fclose(file_) != 0) failed_ = true;
        file_ = nullptr;
    }
    return !failed_;
}
