#pragma once
// Text fields of the store: a 4-byte handle into the store's byte arena, so
// that a person record with its many text fields stays small even for a tree
// at full capacity. Every text is Windows-1252 bytes.
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace brantovel {

class Text {
public:
    Text() = default;
    Text(std::string_view value) { assign(value); }
    Text& operator=(std::string_view value) { assign(value); return *this; }

    void assign(std::string_view value);
    // Grows the text where it stands when it is the last one stored (or
    // empty); otherwise the whole text is copied to the end first. A writer
    // that appends to several texts in turn gathers their growth apart.
    void append(std::string_view value);
    bool GrowsInPlace() const;
    void clear() { at_ = 0; }

    std::string_view view() const;  // inline below: outputs read millions of fields
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    bool empty() const { return at_ == 0; }
    std::size_t size() const { return view().size(); }

    friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }
    friend std::ostream& operator<<(std::ostream& os, const Text& t) { return os << t.view(); }

private:
    std::uint32_t at_ = 0;  // 0: empty; else offset of a length-prefixed value in the arena
};

// The bytes behind every Text: each value is its 32-bit length, then its
// bytes; offset 0 means empty. The process-wide store owns it (Store::Teksten),
// so a tree moves with its texts; Text reads and writes that one.
std::vector<char>& TextArena();

inline std::string_view Text::view() const {
    if (at_ == 0) return {};
    const char* at = TextArena().data() + at_;
    std::uint32_t n;
    std::memcpy(&n, at, sizeof n);
    return {at + sizeof n, n};
}

}  // namespace brantovel
