#include "gedcom/import_texts.h"

#include "store/store.h"  // the arena behind every Text
#include "text/names.h"

namespace brantovel {

void GrowingTexts::Append(Text& target, std::string_view value) {
    if (value.empty()) return;
    if (!gathered_.empty()) {
        if (const auto it = gathered_.find(&target); it != gathered_.end()) {
            it->second.more.append(value);
            return;
        }
    }
    if (target.GrowsInPlace()) {
        target.append(value);
        return;
    }
    gathered_.try_emplace(&target, Growth{&target, {}}).first->second.more.append(value);
}

bool GrowingTexts::IsBlank(const Text& target) const {
    if (!TrimView(target).empty()) return false;
    const auto it = gathered_.find(&target);
    return it == gathered_.end() || TrimView(it->second.more).empty();
}

void GrowingTexts::Forget(const Text& target) {
    if (!gathered_.empty()) gathered_.erase(&target);
}

void GrowingTexts::Store(Text& target) {
    if (gathered_.empty()) return;
    if (const auto it = gathered_.find(&target); it != gathered_.end()) {
        target.append(it->second.more);
        gathered_.erase(it);
    }
}

void GrowingTexts::StoreAll() {
    // One by one, so that what a stored text held here is given back before the next is copied.
    while (!gathered_.empty()) {
        const auto it = gathered_.begin();
        it->second.text->append(it->second.more);
        gathered_.erase(it);
    }
}

}  // namespace brantovel
