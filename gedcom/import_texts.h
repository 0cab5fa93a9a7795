#pragma once
// The texts an import builds line by line: a note with its CONC and CONT
// lines, an address, an occupation. A text grows where it stands only while
// it is the last one stored; appending to an earlier one copies it whole, so
// a file whose lines add to two texts in turn (or to a record that comes back
// later in the file) would cost the square of their length. Such growth is
// gathered here instead and stored once, at the end of the import.
#include <string>
#include <string_view>
#include <unordered_map>

#include "store/text.h"

namespace brantovel {

class GrowingTexts {
public:
    // Adds value to the end of the text.
    void Append(Text& target, std::string_view value);
    // Whether the text, with what was gathered for it, is blank.
    bool IsBlank(const Text& target) const;
    // Drops what was gathered for a text that is about to be replaced.
    void Forget(const Text& target);
    // Stores what was gathered for one text, or for all of them.
    void Store(Text& target);
    void StoreAll();

private:
    struct Growth {
        Text* text;
        std::string more;  // what the text has not stored yet
    };
    std::unordered_map<const Text*, Growth> gathered_;
};

}  // namespace brantovel
