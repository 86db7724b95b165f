#pragma once
// The currently active localized labels. A label adds itself when it becomes active and removes
// itself when it stops being active; labels removed during RefreshAll are skipped, labels added
// during it are not refreshed by it (they refresh themselves when they become active).
#include <cstddef>
#include <vector>

#include "toolkit/localization/ILocalizationComponent.h"

namespace VornToolKit {

class LocalizedLabels {
public:
    void Add(ILocalizationComponent& label);
    void Remove(ILocalizationComponent& label);
    bool Contains(const ILocalizationComponent& label) const;
    std::size_t size() const;
    void RefreshAll();

private:
    std::vector<ILocalizationComponent*> labels_;  // null: removed during a refresh pass
    int refreshing_ = 0;
};

}  // namespace VornToolKit
