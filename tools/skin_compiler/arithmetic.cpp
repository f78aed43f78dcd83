#include "skin_compiler/arithmetic.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace tarvesk::tools {

namespace {

// Every intermediate result fits an int, so that no operation on two of them overflows a long long.
class Calculator {
public:
    Calculator(std::string_view expression, const NumberLookUp& look_up, const SourceValue& origin)
        : rest(expression)
        , look_up(look_up)
        , origin(origin)
    {
    }

    int whole()
    {
        const long long result = sum();
        if (!rest.empty())
            origin.fail("unexpected '" + std::string(rest) + "' in the expression");
        return static_cast<int>(result);
    }

private:
    long long sum()
    {
        long long result = product();
        for (;;) {
            if (take('+'))
                result = checked(result + product());
            else if (take('-'))
                result = checked(result - product());
            else
                return result;
        }
    }

    long long product()
    {
        long long result = operand();
        for (;;) {
            if (take('*'))
                result = checked(result * operand());
            else if (take('/'))
                result = checked(result / divisor());
            else
                return result;
        }
    }

    long long divisor()
    {
        const long long result = operand();
        if (result == 0)
            origin.fail("division by zero");
        return result;
    }

    long long operand()
    {
        if (take('-'))
            return checked(-operand());
        if (take('(')) {
            const long long result = sum();
            if (!take(')'))
                origin.fail("expected ')' in the expression");
            return result;
        }
        const std::string_view word = rest.substr(0, word_length(rest));
        if (word.empty())
            origin.fail("expected a number or a name in the expression");
        rest.remove_prefix(word.size());
        const std::optional<long long> number = parse_integer(word);
        return number ? checked(*number) : look_up(word);
    }

    bool take(char sign)
    {
        while (rest.starts_with(' '))
            rest.remove_prefix(1);
        if (!rest.starts_with(sign))
            return false;
        rest.remove_prefix(1);
        return true;
    }

    long long checked(long long number) const
    {
        if (!std::in_range<int>(number))
            origin.fail("the expression overflows");
        return number;
    }

    std::string_view rest;
    const NumberLookUp& look_up;
    const SourceValue& origin;
};

}

int calculate(std::string_view expression, const NumberLookUp& look_up, const SourceValue& origin)
{
    return Calculator(expression, look_up, origin).whole();
}

std::size_t word_length(std::string_view text)
{
    const auto in_word = [](unsigned char character) { return std::isalnum(character) || character == '_'; };
    return std::find_if_not(text.begin(), text.end(), in_word) - text.begin();
}

}
