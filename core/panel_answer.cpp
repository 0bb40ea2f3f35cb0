/*
 * Builds the refusal for a name that cannot be stored; only an unencodable name carries its
 * offending character.
 */
#include "core/panel_answer.h"

namespace velmora {

Refusal NameRefusal(int field, const NameWrite& write, std::string_view tooShort) {
    const bool unencodable = write.problem == NameProblem::kUnencodable;
    return {field, NameRefusalMessage(write.problem, tooShort),
            unencodable ? write.badChar : std::string()};
}

}  // namespace velmora
