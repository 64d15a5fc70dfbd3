/*
 * Converts between doubles or 32-bit integers and decimal text without the locale, and rounds
 * halves to the even neighbour. Parsing trims blanks and checks the text's exact shape by hand
 * before handing it to std::from_chars, so the library's leniencies and its range errors are
 * decided here. Formatting goes the other way: std::to_chars produces 15 significant digits in
 * scientific form, and the code then lays those digits out itself.
 */
#include "model/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace zova {

namespace {

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Accepts [sign] digits [. digits] [e [sign] digits] with at least one mantissa digit.
bool IsDecimalShape(std::string_view s) {
    // Digits before and after the point count together, so "5.", ".5" and "-.5" pass, while "."
    // and "e5" fail; an "e" with no digits after it fails too.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

// For a text that is out of the double range: whether it is too small rather than too large.
bool IsTinyMagnitude(std::string_view s) {
    auto e = s.find_first_of("eE");
    std::string_view mantissa = s.substr(0, e);
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view ex = s.substr(e + 1);
        bool neg = !ex.empty() && ex.front() == '-';
        if (!ex.empty() && (ex.front() == '-' || ex.front() == '+'))
            ex.remove_prefix(1);
        for (char c : ex)
            exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        if (neg)
            exponent = -exponent;
    }
    // Decimal magnitude of the first significant digit.
    auto point = mantissa.find('.');
    std::string_view intPart = mantissa.substr(0, point);
    auto firstSig = intPart.find_first_of("123456789");
    if (firstSig != std::string_view::npos)
        return exponent + static_cast<long>(intPart.size() - firstSig) - 1 < 0;
    std::string_view frac = point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
    auto fracSig = frac.find_first_of("123456789");
    // A mantissa with no nonzero digit counts as tiny. Example: "0.005e-400" has fracSig 2, and
    // -400 - 2 - 1 < 0.
    return fracSig == std::string_view::npos || exponent - static_cast<long>(fracSig) - 1 < 0;
}

} // namespace

std::string FormatNumber(double value) {
    if (!std::isfinite(value) || value == 0.0)
        return "0";
    // Shortest digits that survive 15 significant places, then laid out in the general format.
    char buf[64];
    // Precision 14 after the point gives 15 significant digits, and the scientific form hands over
    // the exponent directly. Example: 1250 becomes "1.25000000000000e+03", which gives digits
    // "125" after the zeros are stripped, and exponent 3.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);
    // sci looks like "-d.dddddddddddddde+XX"
    bool negative = sci[0] == '-';
    if (negative)
        sci.erase(0, 1);
    auto ePos = sci.find('e');
    int exponent = std::atoi(sci.c_str() + ePos + 1);
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (negative)
        out += '-';
    // Exponents of 15 and up, or below -5, use the E form: 1e20 gives "1E20" and 1.5e-6 gives
    // "1.5E-6". 0.00001 (exponent -5) still prints as "0.00001".
    if (exponent >= 15 || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'E';
        out += std::to_string(exponent);
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        // intLen digits go before the point. For 1250, exponent 3 gives intLen 4, and "125" is
        // padded to "1250". For 3.5, intLen is 1, and the digits split into "3" and "5".
        auto intLen = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            out += digits;
            out.append(intLen - digits.size(), '0');
        } else {
            out.append(digits, 0, intLen);
            out += '.';
            out.append(digits, intLen);
        }
    }
    return out;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value))
        return value;
    double r = std::nearbyint(value); // default rounding mode: to nearest, ties to even
    // Rounding -0.4 gives -0.0, which this turns into +0.0.
    return r == 0.0 ? 0.0 : r;
}

double RoundToCents(double value) {
    if (!std::isfinite(value))
        return value;
    // Example: 0.125 becomes 12.5 cents, which rounds to the even 12, giving 0.12.
    return RoundHalfEven(value * 100.0) / 100.0;
}

std::int32_t RoundToInt(double value) {
    if (std::isnan(value))
        return 0;
    double r = RoundHalfEven(value);
    // The rounded value is compared against the limits before the cast, so an out-of-range double
    // is never converted. Anything at or beyond a limit returns that limit.
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

std::optional<double> ParseNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (!IsDecimalShape(text))
        return std::nullopt;
    std::string_view body = text;
    // std::from_chars does not take a leading '+', so the shape check allows one and it is
    // stripped here.
    if (!body.empty() && body.front() == '+')
        body.remove_prefix(1);
    double value = 0;
    auto res = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // from_chars reports both overflow and underflow this way, so the text itself decides which
    // happened.
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow is harmless and reads as 0; overflow is not a number we can hold.
        if (!IsTinyMagnitude(body))
            return std::nullopt;
        value = 0;
    } else if (res.ec != std::errc() || res.ptr != body.data() + body.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    // "-0" and "-0.0" come back as +0.0.
    return value == 0.0 ? 0.0 : value;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    text = TrimBlanks(text);
    // A '+' may precede the digits, but "+-5" is refused; an empty text or a lone "-" is refused
    // before from_chars sees it.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    if (text.empty() || (text.size() == 1 && text[0] == '-'))
        return std::nullopt;
    std::int32_t value = 0;
    // Base-10 from_chars fails on values beyond int32, and the end-pointer check refuses trailing
    // text such as "12a" or "1.5".
    auto res = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace zova
