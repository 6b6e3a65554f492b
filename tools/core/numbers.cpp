/*
 * Turns a word of digits into a number within the caller's range, or throws with a message that
 * names the argument and the range.
 */
#include "numbers.h"

#include <algorithm>

#include "failure.h"

long DecimalArgument(const std::string& word, const std::string& what, long low, long high)
{
    std::string range = "a decimal number from " + std::to_string(low) + " to " + std::to_string(high);
    bool digitsOnly = !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
    if (!digitsOnly)
        throw CoreFailure(FailureKind::badInput, what + " must be " + range + ", not \"" + word + "\"; nothing was changed");
    // Leading zeros carry no value; more digits than that cannot be in range.
    std::string digits = word.substr(std::min(word.find_first_not_of('0'), word.size() - 1));
    // "000" is "0" by now. Nine digits fit a 32-bit long; longer words stand as high + 1 and fail
    // the check below, so `high` must stay below LONG_MAX.
    long value = digits.size() > 9 ? high + 1 : std::stol(digits);
    if (value < low || value > high)
        throw CoreFailure(FailureKind::badInput, what + " must be " + range + ", not " + word + "; nothing was changed");
    return value;
}
