/*
 * Empties a store by swapping in a fresh one, and counts the filled link slots of persons and
 * families.
 */
#include "store/store.h"

#include <algorithm>

namespace brantovel {

void ClearStore(Store& store) { store = Store{}; }

int CountSpouseFamilies(const recPersoon& person) {
    const auto& links = person.PartnerGezinNr;
    // begin() + 1 skips the unused element 0; a slot counts only when its number is above zero.
    return int(std::count_if(links.begin() + 1, links.end(), [](std::int32_t n) { return n > 0; }));
}

int CountChildren(const recFamilie& family) {
    const auto& links = family.KindNr;
    return int(std::count_if(links.begin() + 1, links.end(), [](std::int32_t n) { return n > 0; }));
}

}  // namespace brantovel
