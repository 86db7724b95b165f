#pragma once
// Internal: one document being read. Holds the "#id" slots, references and steps deferred until
// every object exists, and counts the problems found (each logged as
// "<file> at <pointer>: <what>"). JSON pointers are worked out only when a problem is reported.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/reflect/IdTable.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"

namespace engine::reflect {

// Parses text; on bad syntax logs "<file>: bad JSON syntax at line L, column C: ..." and
// returns null.
std::unique_ptr<json::Document> ParseJson(std::string_view text, const std::string& file);
// A whole file's text; nothing (logged) when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);
std::unique_ptr<json::Document> ReadJsonFile(const std::string& path);

// Value kinds are the node types, in the same order.
inline Value::Kind KindOf(const json::Node& node) {
    static_assert(int(Value::Kind::Integer) == int(json::Type::Int) &&
                  int(Value::Kind::Number) == int(json::Type::Float) &&
                  int(Value::Kind::Object) == int(json::Type::Object));
    return static_cast<Value::Kind>(node.type);
}

class Reader {
public:
    Reader(std::string_view file, const json::Node& root, const IdTable* ids = nullptr);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    Value Root() { return At(root_); }
    // A value met earlier, read again (plans, deferred steps).
    Value At(const json::Node& node) { return Value(&node, KindOf(node), nullptr, {}, 0, this); }
    static const json::Node& Node(const Value& v) { return *v.node_; }

    std::string_view file() const { return file_; }
    bool ok() const { return problems_ == 0; }
    void Fail(std::string_view pointer, std::string_view what);
    void Fail(const json::Node& node, std::string_view what) { Fail(PointerOf(node), what); }
    std::string PointerOf(const json::Node& node) const;
    // While one lives, problems are still logged but do not fail the file: a scene event call
    // that cannot be made is dropped and the scene loads without it.
    int softProblems() const { return softProblems_; }
    class SoftProblems {
    public:
        explicit SoftProblems(Reader& reader) : reader_(reader) { ++reader_.soft_; }
        ~SoftProblems() { --reader_.soft_; }
        SoftProblems(const SoftProblems&) = delete;
        SoftProblems& operator=(const SoftProblems&) = delete;

    private:
        Reader& reader_;
    };

    void SetId(int slot, Object& target) { slots_[static_cast<std::size_t>(slot)] = &target; }
    // The target of the "#id" string `ref`; null after reporting a malformed or dangling one.
    Object* FindRef(const json::Node& ref);

    void DeferRef(const json::Node& ref, void* slot, AssignRef assign, std::type_index expected);
    void Defer(const json::Node& node, void* context, DeferredStep step);
    // Resolves the references, then runs the deferred steps (which resolve at once).
    void Resolve();

private:
    struct PendingRef {
        const json::Node* node;
        void* slot;
        AssignRef assign;
        std::type_index expected;
    };
    struct PendingStep {
        const json::Node* node;
        void* context;
        DeferredStep step;
    };
    bool ResolveRef(const PendingRef& ref);

    std::string_view file_;
    const json::Node& root_;
    const IdTable* ids_;
    std::vector<Object*> slots_;
    int problems_ = 0;
    int soft_ = 0;
    int softProblems_ = 0;
    bool resolving_ = false;
    std::vector<PendingRef> refs_;
    std::vector<PendingStep> steps_;
};

}  // namespace engine::reflect
