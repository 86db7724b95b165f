/*
 * Keeps a list of label pointers that may change while RefreshAll walks it.
 */
#include "toolkit/localization/LocalizedLabels.h"

#include <algorithm>

namespace VornToolKit {

void LocalizedLabels::Add(ILocalizationComponent& label) {
    if (!Contains(label)) labels_.push_back(&label);
}

void LocalizedLabels::Remove(ILocalizationComponent& label) {
    auto it = std::find(labels_.begin(), labels_.end(), &label);
    if (it == labels_.end()) return;
    // Erasing mid-pass would shift later labels down and skip one. If A's refresh removes B from
    // A, B, C, slot 1 becomes null and C is still reached at slot 2.
    if (refreshing_ > 0)
        *it = nullptr;
    else
        labels_.erase(it);
}

bool LocalizedLabels::Contains(const ILocalizationComponent& label) const {
    return std::find(labels_.begin(), labels_.end(), &label) != labels_.end();
}

std::size_t LocalizedLabels::size() const {
    return static_cast<std::size_t>(std::count_if(labels_.begin(), labels_.end(), [](auto* l) { return l != nullptr; }));
}

void LocalizedLabels::RefreshAll() {
    ++refreshing_;
    // The count is fixed up front and slots are read by index, since an Add during the pass may
    // reallocate the vector.
    const std::size_t count = labels_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (ILocalizationComponent* label = labels_[i]) label->Refresh();
    // Only the outermost pass compacts; a nested one would move slots under the outer loop.
    if (--refreshing_ == 0) std::erase(labels_, nullptr);
}

}  // namespace VornToolKit
