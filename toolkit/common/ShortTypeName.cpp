/*
 * Reduces a type_info to its bare class name, falling back to the undecoded name when demangling
 * fails.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "toolkit/common/PersistentLazySingleton.h"

namespace VornToolKit {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    // The arguments are cut first, so that a::Box<b::Item> gives Box; otherwise the last "::"
    // would be the one inside the brackets.
    auto template_start = full.find('<');
    std::string base = full.substr(0, template_start);
    auto colon = base.rfind("::");
    return colon == std::string::npos ? base : base.substr(colon + 2);
}

}  // namespace VornToolKit
