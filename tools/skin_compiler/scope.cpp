#include "skin_compiler/scope.h"

#include "skin_compiler/arithmetic.h"

#include <limits>

namespace tarvesk::tools {

namespace {

bool is_name(std::string_view text)
{
    return !text.empty() && word_length(text) == text.size() && !parse_integer(text);
}

// The length of the parenthesised text at the start, both parentheses included; 0 when it is not closed.
std::size_t group_length(std::string_view text)
{
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        if (text[i] == ')' && --depth == 0)
            return i + 1;
    }
    return 0;
}

}

Scope::Scope(const Scope* outer)
    : outer(outer)
{
}

void Scope::bind(const std::string& name, SourceValue value)
{
    if (!is_name(name))
        value.fail("a name is made of letters, digits and '_'");
    values.insert_or_assign(name, std::move(value));
}

SourceValue Scope::resolve(const SourceValue& value) const
{
    const std::string_view text = value.text;
    if (text.starts_with('$') && is_name(text.substr(1))) {
        SourceValue named = look_up(text.substr(1), value);
        named.key = value.key;
        named.quoted |= value.quoted;
        if (!value.tag.empty())
            named.tag = value.tag;
        return named;
    }

    SourceValue resolved = value;
    resolved.text = interpolate(text, value);
    for (SourceValue& item : resolved.items)
        item = resolve(item);
    return resolved;
}

std::string Scope::interpolate(std::string_view text, const SourceValue& origin) const
{
    std::string result;
    for (std::size_t dollar = text.find('$'); dollar != text.npos; dollar = text.find('$')) {
        result += text.substr(0, dollar);
        text.remove_prefix(dollar + 1);
        if (text.starts_with('$')) {
            result += '$';
            text.remove_prefix(1);
            continue;
        }
        const bool grouped = text.starts_with('(');
        const std::size_t length = grouped ? group_length(text) : word_length(text);
        if (length == 0)
            origin.fail("expected $name, $(expression), or $$ for a dollar sign");
        result += evaluate(grouped ? text.substr(1, length - 2) : text.substr(0, length), origin);
        text.remove_prefix(length);
    }
    return result += text;
}

const SourceValue& Scope::look_up(std::string_view name, const SourceValue& origin) const
{
    for (const Scope* scope = this; scope; scope = scope->outer) {
        if (const auto found = scope->values.find(name); found != scope->values.end())
            return found->second;
    }
    origin.fail("unknown name '" + std::string(name) + "'");
}

std::string Scope::evaluate(std::string_view expression, const SourceValue& origin) const
{
    if (is_name(expression))
        return look_up(expression, origin).scalar();
    const auto number_named = [&](std::string_view name) {
        return look_up(name, origin)
            .integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    };
    return std::to_string(calculate(expression, number_named, origin));
}

}
