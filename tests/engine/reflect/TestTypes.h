/*
 * Probe has a public field for each kind of value the tests load, and operations that log their
 * name and argument into calls. A test therefore sets fields or fires an event from data, then
 * compares plain members. LoudProbe checks inheritance and Step checks records nested in a list.
 */
#pragma once
// Component and record types the reflection tests configure from data.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Reflect.h"

namespace reflect_test {

// Angry is 5 although it is third, so a value mistaken for a position in the list shows up.
enum class Mood { Calm = 0, Happy = 1, Angry = 5 };
// Neither value is 0, so a Word left without an initializer would hold no named value; the members
// below start at IDNONE explicitly.
enum class Word : int { IDNONE = 105, IDHello = 7 };  // names come from a registered parser

struct Step {
    bool isCompleted = false;
    Word hintID = Word::IDNONE;
    engine::SceneEvent actionStepLose;
    engine::Ref<engine::GameObject> marker;
};

class Probe : public engine::Behaviour {
public:
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    float speed = 1;
    double precise = 0;
    std::string label;
    Mood mood = Mood::Calm;
    Word word = Word::IDNONE;
    engine::Vec2 size;
    engine::Vec3 offset;
    engine::Color tint;
    engine::Ref<Probe> other;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Transform> place;
    std::vector<engine::Ref<Probe>> others;
    std::vector<int> numbers;
    std::vector<Step> steps;
    engine::SceneEvent onFire;

    // What the operations and hooks saw, in order.
    std::vector<std::string> calls;
    bool fieldsSetAtAwake = false;
    int awakeCount = 0;

    void Awake() override {
        ++awakeCount;
        // True once one of these three differs from its default. A test that relies on it must set
        // one of them in its data.
        fieldsSetAtAwake = count != 0 || !label.empty() || flag;
    }
    void Ping() { calls.push_back("Ping"); }
    void SetCount(int n) { calls.push_back("SetCount " + std::to_string(n)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Feel(Mood m) { calls.push_back("Feel " + std::to_string(int(m))); }
    // Null is a valid argument here: it is what arrives when the referenced probe has been
    // destroyed.
    void Mark(Probe* p) { calls.push_back(std::string("Mark ") + (p ? p->label : "null")); }
    void SetReasonLose() { calls.push_back("SetReasonLose"); }
    void SetReasonLose(Word w) { calls.push_back("SetReasonLose " + std::to_string(int(w))); }
    bool IsDone() const { return flag; }
};

// Extends Probe: inherits its fields and operations.
class LoudProbe : public Probe {
public:
    int volume = 3;
};

// A component without registration (for the clone fallback).
class Unregistered : public engine::Component {};

}  // namespace reflect_test

// Stands outside reflect_test because a specialization must be declared in a scope that encloses
// the engine namespace. It is in the header so that code using Mood's names sees it before the
// first use.
template <>
struct engine::EnumNames<reflect_test::Mood> {
    static constexpr engine::EnumMember<reflect_test::Mood> members[] = {
        {reflect_test::Mood::Calm, "Calm"}, {reflect_test::Mood::Happy, "Happy"}, {reflect_test::Mood::Angry, "Angry"}};
};
