#pragma once
// The outlines of a polygon collider. Every change, assignment included, bumps version(), which
// is how the collider notices that its shape must be rebuilt.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PolygonPaths {
public:
    PolygonPaths() = default;
    explicit PolygonPaths(std::vector<std::vector<Vec2>> list) : list_(std::move(list)) {}
    PolygonPaths(const PolygonPaths& other) : list_(other.list_) {}
    PolygonPaths& operator=(const PolygonPaths& other);

    int count() const { return static_cast<int>(list_.size()); }
    // Adds empty paths or drops the last ones; a negative count is reported and ignored.
    void SetCount(int count);
    // Out-of-range indices are reported and ignored (Get returns an empty path).
    void Set(int index, std::vector<Vec2> points);
    const std::vector<Vec2>& Get(int index) const;
    const std::vector<std::vector<Vec2>>& list() const { return list_; }
    void Assign(std::vector<std::vector<Vec2>> list);
    unsigned version() const { return version_; }

private:
    bool Check(int index, const char* what) const;
    std::vector<std::vector<Vec2>> list_;
    unsigned version_ = 0;
};

}  // namespace engine
