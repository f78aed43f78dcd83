// The names that a piece of source can refer to: constants, a template's parameters and loop variables.
#pragma once

#include "skin_compiler/source_value.h"

#include <map>
#include <string>

namespace tarvesk::tools {

class Scope {
public:
    // Names that are not bound here are looked up in `outer`, which must outlive this scope.
    explicit Scope(const Scope* outer = nullptr);

    void bind(const std::string& name, SourceValue value);

    // Replaces "$name", "$(name)", "$(arithmetic)" and "$$" throughout the value. A scalar that is nothing
    // but one name becomes that name's value, which may be a list or a map.
    SourceValue resolve(const SourceValue& value) const;

    // The same within one text. Mistakes are reported at `origin`.
    std::string interpolate(std::string_view text, const SourceValue& origin) const;

private:
    const SourceValue& look_up(std::string_view name, const SourceValue& origin) const;
    std::string evaluate(std::string_view expression, const SourceValue& origin) const;

    const Scope* outer;
    std::map<std::string, SourceValue, std::less<>> values;
};

}
