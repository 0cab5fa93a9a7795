#pragma once
// Text fields of the store: a 4-byte handle into the store's byte arena, so
// that a person record with its 125 text fields stays small even for a tree
// at full capacity. Every text is Windows-1252 bytes.
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class Text {
public:
    Text() = default;
    Text(std::string_view value) { assign(value); }
    Text& operator=(std::string_view value) { assign(value); return *this; }

    void assign(std::string_view value);
    void append(std::string_view value);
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

// The arena behind every Text. Only the import writes to it; ClearStore
// empties it. ReserveTextArena avoids regrowth when the input size is known.
void ClearTextArena();
void ReserveTextArena(std::size_t bytes);
std::size_t TextArenaSize();
// Moves the arena out (leaving it empty) and back, with the tree it belongs to.
std::vector<char> TakeTextArena();
void PutBackTextArena(std::vector<char> arena);

// The bytes behind every Text: each value is its 32-bit length, then its bytes.
inline std::vector<char>& TextArena() {
    static std::vector<char> arena;
    return arena;
}

inline std::string_view Text::view() const {
    if (at_ == 0) return {};
    const char* at = TextArena().data() + at_;
    std::uint32_t n;
    std::memcpy(&n, at, sizeof n);
    return {at + sizeof n, n};
}
