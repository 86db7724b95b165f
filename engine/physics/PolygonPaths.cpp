/*
 * Keeps the outline list and its version in step: a call that changes the list adds one, while a
 * rejected index or count is logged and leaves both as they were.
 */
#include "engine/physics/PolygonPaths.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

// Takes the other object's outlines but not its version: were both at 3, a copied number would
// look like no change and the old triangles would stay in use.
PolygonPaths& PolygonPaths::operator=(const PolygonPaths& other) {
    if (this != &other) Assign(other.list_);
    return *this;
}

void PolygonPaths::Assign(std::vector<std::vector<Vec2>> list) {
    list_ = std::move(list);
    ++version_;
}

void PolygonPaths::SetCount(int count) {
    if (count < 0) {
        log::Error("PolygonCollider2D: pathCount " + std::to_string(count) +
                   " is negative; ignored");
        return;
    }
    list_.resize(static_cast<std::size_t>(count));
    ++version_;
}

bool PolygonPaths::Check(int index, const char* what) const {
    if (index >= 0 && index < count()) return true;
    log::Error(std::string("PolygonCollider2D: ") + what + " path " + std::to_string(index) +
               " out of range (pathCount " + std::to_string(count()) + ")");
    return false;
}

void PolygonPaths::Set(int index, std::vector<Vec2> points) {
    if (!Check(index, "SetPath")) return;
    list_[static_cast<std::size_t>(index)] = std::move(points);
    ++version_;
}

const std::vector<Vec2>& PolygonPaths::Get(int index) const {
    // Shared empty path, so a bad index still yields a reference that outlives the call.
    static const std::vector<Vec2> none;
    return Check(index, "GetPath") ? list_[static_cast<std::size_t>(index)] : none;
}

}  // namespace engine
