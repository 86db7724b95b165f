#pragma once
// Values of a document being read (scene, template or record files), as seen by codecs.
#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Object.h"

namespace engine::reflect {

class Reader;  // the document being read (private)
namespace json {
struct Node;
}

class Value;

// Deferred work on a document being read, as plain functions over the caller's storage: a
// scene makes thousands of these, so they must cost no allocation.
using AssignRef = bool (*)(void* slot, Object* target);
using DeferredStep = void (*)(void* context, const Value& self);

// Old-to-new object map of a clone; refs to objects outside the clone are left alone.
class RefMap {
public:
    virtual Object* Find(ObjectId id) const = 0;

protected:
    ~RefMap() = default;
};

// A read-only view of one value of a document being read. Problems are reported with Fail,
// which names the file and the JSON pointer and makes the load fail. A child view refers to
// its parent view: use it within the parent's scope.
class Value {
public:
    enum class Kind { Null, Bool, Integer, Number, String, Array, Object };

    Kind kind() const { return kind_; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Number; }
    bool AsBool() const;
    std::int64_t AsInt() const;  // Integer (a Number is truncated)
    double AsNumber() const;     // Integer or Number
    std::string_view AsString() const;
    std::size_t size() const;  // elements of an Array, members of an Object
    Value At(std::size_t index) const;
    bool Has(std::string_view key) const;
    Value Member(std::string_view key) const;  // precondition: Has(key)
    // Members of an Object in document order: visit(std::string_view key, const Value& value).
    template <class F>
    void ForEachMember(F&& visit) const {
        for (std::size_t i = 0, n = memberCount(); i < n; ++i) {
            Value m = MemberAt(i);
            visit(m.key_, m);
        }
    }
    std::size_t memberCount() const;  // 0 unless an Object
    Value MemberAt(std::size_t index) const;
    const char* KindName() const;

    // Records the problem and returns false.
    bool Fail(std::string_view what) const;
    bool Expected(std::string_view what) const;  // "expected <what>, got <kind>"
    std::string Pointer() const;

    // Resolves this "#id" string once every object of the document exists (at once if they
    // already do): assign(slot, target) stores it, or returns false when the target is of the
    // wrong kind, reported as "not a <expected>". `slot` must outlive the read.
    void DeferRef(void* slot, AssignRef assign, std::type_index expected) const;
    // Runs step(context, this value) once every object exists and every reference is known.
    void Defer(void* context, DeferredStep step) const;
    Reader& reader() const { return *reader_; }

private:
    friend class Reader;
    Value(const json::Node* node, Kind kind, const Value* parent, std::string_view key, std::size_t index,
          Reader* reader)
        : node_(node), kind_(kind), parent_(parent), key_(key), index_(index), reader_(reader) {}
    const json::Node* node_;
    Kind kind_;
    const Value* parent_;   // null: the pointer is found by searching the document
    std::string_view key_;  // null data: an array element at index_
    std::size_t index_;
    Reader* reader_;
};

}  // namespace engine::reflect
