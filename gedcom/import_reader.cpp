#include "gedcom/import_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "text/files.h"

namespace brantovel {

namespace {

constexpr std::size_t kHeaderBytes = 64 * 1024;  // where a header's CHAR line is looked for

bool IsLineEnd(char c) { return c == '\n' || c == '\r' || c == '\x1A'; }

// The first LF, CR or Ctrl-Z in the text, or its size. Eight bytes at a time:
// only a word with a byte below 27 needs a closer look.
std::size_t LineEnd(std::string_view text) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    std::size_t i = 0;
    while (i + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (((word - ones * 27) & ~word & highs) == 0) {
            i += 8;
            continue;
        }
        for (const std::size_t end = i + 8; i < end; ++i)
            if (IsLineEnd(text[i])) return i;
    }
    for (; i < text.size(); ++i)
        if (IsLineEnd(text[i])) return i;
    return i;
}

}  // namespace

GedComReader::GedComReader(const std::filesystem::path& path, std::size_t pieceSize)
    : path_(path), piece_(pieceSize < 16 ? 16 : pieceSize) {
    // Only a regular file: a folder cannot be read, and a pipe or a device could block or never end.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) Unreadable();
    file_.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file_.fd < 0 || ::fstat(file_.fd, &st) != 0 || !S_ISREG(st.st_mode)) Unreadable();
    size_ = std::uintmax_t(st.st_size);

    std::string start(kHeaderBytes, '\0');
    ssize_t n;
    while ((n = ::pread(file_.fd, start.data(), start.size(), 0)) < 0 && errno == EINTR) {}
    if (n < 0) Unreadable();
    start.resize(std::size_t(n));

    const CharsetGuess guess = GuessCharset(start);
    charset_ = guess.charset;
    offset_ = guess.bom;
    if (guess.checkContent) {
        // Only valid UTF-8 with multi-byte sequences is UTF-8; one pass decides.
        Utf8Check check;
        for (std::uintmax_t at = 0; !check.Failed();) {
            while ((n = ::pread(file_.fd, piece_.data(), piece_.size(), off_t(at))) < 0 && errno == EINTR) {}
            if (n < 0) Unreadable();
            if (n == 0) break;
            check.Feed(std::string_view(piece_.data(), std::size_t(n)));
            at += std::uintmax_t(n);
        }
        charset_ = check.IsUtf8() ? Charset::Utf8 : Charset::Windows1252;
    }
    if (charset_ == Charset::Utf16LE || charset_ == Charset::Utf16BE)
        utf16_ = std::make_unique<Utf16Decoder>(charset_ == Charset::Utf16BE);
    converter_ = LineConverter(charset_);
}

GedComReader::Descriptor::~Descriptor() {
    if (fd >= 0) ::close(fd);
}

void GedComReader::Unreadable() const {
    throw std::runtime_error("Het bestand " + FromPath(path_) + " kan niet gelezen worden.");
}

void GedComReader::Changed(std::uintmax_t now) const {
    throw std::runtime_error("Het bestand " + FromPath(path_) + " is veranderd terwijl het ingelezen werd (eerst " +
                             std::to_string(size_) + " bytes, toen " + std::to_string(now) +
                             ").\nLees het opnieuw in wanneer het niet meer verandert.");
}

bool GedComReader::Refill() {
    // Only the bytes the file had at the start are read; a file that then
    // ends sooner or goes on further has changed, and half a tree is no tree.
    const std::size_t want = std::size_t(std::min<std::uintmax_t>(piece_.size(), size_ - std::min(offset_, size_)));
    ssize_t n = 0;
    while (want > 0 && (n = ::pread(file_.fd, piece_.data(), want, off_t(offset_))) < 0 && errno == EINTR) {}
    if (n < 0) Unreadable();
    if (n == 0) {
        struct stat st {};
        if (::fstat(file_.fd, &st) != 0) Unreadable();
        if (offset_ != size_ || std::uintmax_t(st.st_size) != size_) Changed(std::uintmax_t(st.st_size));
    }
    offset_ += std::uintmax_t(n);
    const std::string_view bytes(piece_.data(), std::size_t(n));
    if (!utf16_) {
        text_ = bytes;
        return n > 0;
    }
    if (flushed_) return false;
    flushed_ = n == 0;
    decoded_.clear();
    utf16_->Decode(bytes, decoded_, flushed_);
    text_ = decoded_;
    return !decoded_.empty() || !flushed_;
}

bool GedComReader::Give(std::string_view raw, std::string_view& line) {
    line = converter_.Convert(raw, lost_);
    return true;
}

bool GedComReader::Next(std::string_view& line) {
    for (;;) {
        if (owedEmptyLines_ > 0) {
            --owedEmptyLines_;
            return Give({}, line);
        }
        if (text_.empty() && (atEnd_ || !Refill())) {
            atEnd_ = true;
            if (inCrRun_) {
                inCrRun_ = false;
                owedEmptyLines_ = crRun_ - 1;
                continue;
            }
            if (carrying_) {
                carrying_ = false;
                return Give(carry_, line);
            }
            return false;
        }
        if (inCrRun_) {  // the CRs after a line: one line end when an LF follows, else one each
            while (!text_.empty() && text_.front() == '\r') {
                ++crRun_;
                text_.remove_prefix(1);
            }
            if (text_.empty()) continue;
            if (text_.front() == '\n') text_.remove_prefix(1);
            else owedEmptyLines_ = crRun_ - 1;
            inCrRun_ = false;
            continue;
        }

        const std::size_t i = LineEnd(text_);
        if (i == text_.size()) {
            if (!carrying_) carry_.clear();
            carry_.append(text_);
            carrying_ = true;
            text_ = {};
            continue;
        }
        const char end = text_[i];
        std::string_view raw = text_.substr(0, i);
        text_.remove_prefix(i + 1);
        if (carrying_) {
            carry_.append(raw);
            raw = carry_;
            carrying_ = false;
        }
        if (end == '\x1A') {
            atEnd_ = true;
            text_ = {};
            if (raw.empty()) return false;
        } else if (end == '\r') {
            inCrRun_ = true;
            crRun_ = 1;
        }
        return Give(raw, line);
    }
}

}  // namespace brantovel
