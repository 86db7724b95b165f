/*
 * Registers the test enum, record and components under the data names that scene text and events
 * use. Registration binds each name to a member or callable, so a misspelt or missing entry here
 * makes the data fail to load, not the code to compile.
 */
#include "TestTypes.h"

#include <optional>

namespace reflect_test {
namespace {

// An unknown name gives nullopt, which lets the caller tell a bad name from a real value.
std::optional<Word> ParseWord(std::string_view s) {
    if (s == "IDNONE") return Word::IDNONE;
    if (s == "IDHello") return Word::IDHello;
    return std::nullopt;
}

}  // namespace

VORN_REFLECT_ENUM(Word, ParseWord);

VORN_REFLECT(Step) {
    r.Field("isCompleted", &Step::isCompleted);
    r.Field("hintID", &Step::hintID);
    r.Field("actionStepLose", &Step::actionStepLose);
    r.Field("marker", &Step::marker);
}

VORN_REFLECT(Probe) {
    r.Field("flag", &Probe::flag);
    r.Field("count", &Probe::count);
    r.Field("big", &Probe::big);
    r.Field("speed", &Probe::speed);
    r.Field("precise", &Probe::precise);
    r.Field("label", &Probe::label);
    r.Field("mood", &Probe::mood);
    r.Field("word", &Probe::word);
    r.Field("size", &Probe::size);
    r.Field("offset", &Probe::offset);
    r.Field("tint", &Probe::tint);
    r.Field("other", &Probe::other);
    r.Field("object", &Probe::object);
    r.Field("place", &Probe::place);
    r.Field("others", &Probe::others);
    r.Field("numbers", &Probe::numbers);
    r.Field("steps", &Probe::steps);
    r.Field("onFire", &Probe::onFire);
    r.Op("Ping", &Probe::Ping);
    r.Op("SetCount", &Probe::SetCount);
    r.Op("Say", &Probe::Say);
    r.Op("Scale", &Probe::Scale);
    r.Op("Feel", &Probe::Feel);
    r.Op("Mark", &Probe::Mark);
    r.Op("IsDone", &Probe::IsDone);
    // The casts choose the overload, since &Probe::SetReasonLose alone is ambiguous. Both share
    // one data name and differ by whether an argument is passed.
    r.Op("SetReasonLose", static_cast<void (Probe::*)()>(&Probe::SetReasonLose));
    r.Op("SetReasonLose", static_cast<void (Probe::*)(Word)>(&Probe::SetReasonLose));
    // Operations need not be member functions: a callable taking the component first works too,
    // and a further parameter becomes the argument.
    r.Op("Fire", [](Probe& self) { self.onFire.Invoke(); });
    r.Op("Add", [](Probe& self, int n) { self.count += n; });
}

VORN_REFLECT(LoudProbe) {
    r.Base<Probe>();
    r.Field("volume", &LoudProbe::volume);
}

}  // namespace reflect_test
