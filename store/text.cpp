/*
 * Keeps each Text value in the store's arena as a 32-bit length followed by its bytes. assign
 * always adds a new copy at the end. append grows a text in place when it is the last value in the
 * arena, and otherwise copies its old bytes and the new ones to the end. Superseded copies stay
 * where they were.
 */
#include "store/text.h"

#include "store/store.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace brantovel {

namespace {

std::vector<char>& Arena() { return TextArena(); }

// memcpy is used because a value's offset may fall on any byte, so the length cannot be read
// through an aligned pointer.
std::uint32_t LengthAt(const std::vector<char>& arena, std::uint32_t at) {
    std::uint32_t n;
    std::memcpy(&n, arena.data() + at, sizeof n);
    return n;
}

// Offsets are 32 bits: beyond that a text would point into another one.
void MakeRoom(const std::vector<char>& arena, std::size_t more) {
    // Written this way so the sum cannot overflow. With the arena at UINT32_MAX - 3 bytes, asking
    // for 4 more still passes, but 5 throws.
    if (more > UINT32_MAX - arena.size())
        throw std::runtime_error("De stamboom heeft meer tekst dan het programma kan bewaren (4 GB).");
}

bool InsideArena(const std::vector<char>& arena, std::string_view value) {
    // A source that lies inside the arena would dangle once resize moves the arena, so callers
    // copy it out first.
    return !arena.empty() && value.data() >= arena.data() && value.data() < arena.data() + arena.size();
}

}  // namespace

void Text::assign(std::string_view value) {
    if (value.empty()) { at_ = 0; return; }
    auto& arena = Arena();
    std::string copy;
    if (InsideArena(arena, value)) value = copy.assign(value);  // growth would move the source
    // The first value lands at offset 1. Example: assign("ab") on an empty arena puts the length
    // at 1..4 and the bytes at 5..6, sets at_ to 1, and leaves size 7.
    if (arena.empty()) arena.push_back('\0');                   // offset 0 means empty
    MakeRoom(arena, sizeof(std::uint32_t) + value.size());
    const auto n = static_cast<std::uint32_t>(value.size());
    const auto at = arena.size();
    arena.resize(at + sizeof n + n);
    std::memcpy(arena.data() + at, &n, sizeof n);
    std::memcpy(arena.data() + at + sizeof n, value.data(), n);
    at_ = static_cast<std::uint32_t>(at);
}

bool Text::GrowsInPlace() const {
    if (at_ == 0) return true;
    const auto& arena = Arena();
    // A text is last when its end equals the arena's size. In the example above, 1 + 4 + 2 = 7, so
    // appending extends it.
    return at_ + sizeof(std::uint32_t) + LengthAt(arena, at_) == arena.size();
}

void Text::append(std::string_view value) {
    if (value.empty()) return;
    if (at_ == 0) { assign(value); return; }
    auto& arena = Arena();
    std::string copy;
    if (InsideArena(arena, value)) value = copy.assign(value);  // growth would move the source
    const std::uint32_t old = LengthAt(arena, at_);
    if (GrowsInPlace()) {
        MakeRoom(arena, value.size());
        const auto n = static_cast<std::uint32_t>(old + value.size());
        arena.insert(arena.end(), value.begin(), value.end());
        // The length is rewritten through the offset, which stays valid even after insert has
        // moved the arena's memory.
        std::memcpy(arena.data() + at_, &n, sizeof n);
        return;
    }
    // Moved to the end of the arena, straight from where it stood.
    MakeRoom(arena, sizeof old + old + value.size());
    const auto n = static_cast<std::uint32_t>(old + value.size());
    const auto at = arena.size();
    arena.resize(at + sizeof n + n);
    std::memcpy(arena.data() + at, &n, sizeof n);
    // The source is read by offset after the resize. It cannot overlap the destination, which
    // starts at the old end of the arena.
    std::memcpy(arena.data() + at + sizeof n, arena.data() + at_ + sizeof n, old);
    std::memcpy(arena.data() + at + sizeof n + old, value.data(), value.size());
    at_ = static_cast<std::uint32_t>(at);
}

}  // namespace brantovel
