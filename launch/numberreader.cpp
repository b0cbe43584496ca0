#include "launch/numberreader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace orvana {
namespace {

// A correctly rounded double never needs more than 768 significant decimal
// digits; keeping a few more, plus one marker digit for anything dropped, lets
// the conversion round exactly while its input stays small however long the
// text is.
constexpr std::size_t keptDigits = 800;

// An exponent written with more digits than any text could offset still gives
// infinity or zero, so its magnitude is clamped here rather than overflowing.
// The clamp is far above any text length, which bounds the other part of the
// scale, so the sum of the two cannot overflow either.
constexpr std::int64_t exponentLimit = 1'000'000'000'000'000;

// Up to 15 decimal digits always fit a double's 53-bit significand exactly,
// and so do the powers of ten up to 10^22. One multiplication or division of
// two exact values is rounded correctly, which reads the short speeds typed
// in practice without the general conversion.
constexpr std::size_t exactDigits = 15;
constexpr std::array<double, 23> exactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

bool isSkipped(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isExponentLetter(char c)
{
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// Walks the text one significant character at a time, stepping over the
// characters the reading ignores.
class Cursor
{
public:
    explicit Cursor(std::string_view text) : m_text(text) { skipIgnored(); }

    bool atEnd() const { return m_pos >= m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    void advance()
    {
        ++m_pos;
        skipIgnored();
    }

private:
    void skipIgnored()
    {
        while (m_pos < m_text.size() && isSkipped(m_text[m_pos]))
            ++m_pos;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Where a digit of the mantissa stands relative to the decimal point.
enum class Place
{
    BeforePoint,
    AfterPoint
};

// The digits of the mantissa with leading zeros dropped, kept up to a bound,
// the first few of them also as an integer, and the power of ten that places
// the decimal point before the first kept digit.
class Significand
{
public:
    void addDigit(char digit, Place place)
    {
        if (m_digits.empty() && digit == '0') {
            if (place == Place::AfterPoint)
                --m_pointShift;
            return;
        }
        if (place == Place::BeforePoint)
            ++m_pointShift;
        if (m_digits.size() < exactDigits)
            m_leading = m_leading * 10 + static_cast<std::uint64_t>(digit - '0');
        if (m_digits.size() < keptDigits)
            m_digits.push_back(digit);
        else if (digit != '0')
            m_droppedNonZero = true;
    }

    bool isZero() const { return m_digits.empty(); }
    std::int64_t pointShift() const { return m_pointShift; }

    std::string digits() const { return m_droppedNonZero ? m_digits + '1' : m_digits; }

    // The value times ten to the power of exponent, when it can be computed
    // exactly rounded with one operation on doubles.
    std::optional<double> exactValue(std::int64_t exponent) const
    {
        if (m_digits.size() > exactDigits)
            return std::nullopt;
        const std::int64_t power =
            m_pointShift + exponent - static_cast<std::int64_t>(m_digits.size());
        const std::int64_t largest = std::ssize(exactPowersOfTen) - 1;
        if (power > largest || power < -largest)
            return std::nullopt;
        const double whole = static_cast<double>(m_leading);
        return power >= 0 ? whole * exactPowersOfTen[static_cast<std::size_t>(power)]
                          : whole / exactPowersOfTen[static_cast<std::size_t>(-power)];
    }

private:
    std::string m_digits;
    std::uint64_t m_leading = 0;
    std::int64_t m_pointShift = 0;
    bool m_droppedNonZero = false;
};

// Reads an exponent's digits if the cursor stands on a complete exponent, and
// leaves the cursor where it was otherwise so that "12e" ends before the e.
std::int64_t readExponent(Cursor &cursor)
{
    if (!isExponentLetter(cursor.peek()))
        return 0;
    Cursor ahead = cursor;
    ahead.advance();
    bool negative = false;
    if (ahead.peek() == '+' || ahead.peek() == '-') {
        negative = ahead.peek() == '-';
        ahead.advance();
    }
    if (!isDigit(ahead.peek()))
        return 0;
    std::int64_t magnitude = 0;
    while (isDigit(ahead.peek())) {
        magnitude = std::min(magnitude * 10 + (ahead.peek() - '0'), exponentLimit);
        ahead.advance();
    }
    cursor = ahead;
    return negative ? -magnitude : magnitude;
}

// Converts 0.<digits> times ten to the power of scale, where digits has no
// leading zero.
double scaledValue(const std::string &digits, std::int64_t scale)
{
    // Above this scale the value is at least 10^310, past the largest double;
    // below the other it is under 10^-330, far below half the smallest
    // denormal. Neither needs converting.
    if (scale > 310)
        return std::numeric_limits<double>::infinity();
    if (scale < -330)
        return 0.0;

    const std::string normal = "0." + digits + 'e' + std::to_string(scale);
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}

double magnitude(const Significand &significand, std::int64_t exponent)
{
    if (significand.isZero())
        return 0.0;
    if (const std::optional<double> exact = significand.exactValue(exponent))
        return *exact;
    return scaledValue(significand.digits(), significand.pointShift() + exponent);
}

} // namespace

double readNumber(std::string_view text)
{
    Cursor cursor(text);

    bool negative = false;
    if (cursor.peek() == '+' || cursor.peek() == '-') {
        negative = cursor.peek() == '-';
        cursor.advance();
    }

    Significand significand;
    bool sawDigit = false;
    while (isDigit(cursor.peek())) {
        significand.addDigit(cursor.peek(), Place::BeforePoint);
        sawDigit = true;
        cursor.advance();
    }
    if (cursor.peek() == '.') {
        cursor.advance();
        while (isDigit(cursor.peek())) {
            significand.addDigit(cursor.peek(), Place::AfterPoint);
            sawDigit = true;
            cursor.advance();
        }
    }
    if (!sawDigit)
        return 0.0;

    const double value = magnitude(significand, readExponent(cursor));
    return negative ? -value : value;
}

} // namespace orvana
