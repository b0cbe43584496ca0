#include "launch/numberreader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>

namespace orvana {
namespace {

// A correctly rounded double never needs more than 768 significant decimal
// digits; keeping a few more, plus one marker digit for anything dropped, lets
// the conversion round exactly while its input stays small however long the
// text is.
constexpr std::size_t keptDigits = 800;

// Above this scale the value is at least 10^310, past the largest double;
// below the other it is under 10^-330, far below half the smallest denormal.
// Neither needs converting, and between them the scale has at most four
// digits.
constexpr std::int64_t largestScale = 310;
constexpr std::int64_t smallestScale = -330;

// An exponent written with more digits than any text could offset still gives
// infinity or zero, so its magnitude is clamped here rather than overflowing.
// The clamp is far above any text length, which bounds the other part of the
// scale, so the sum of the two cannot overflow either.
constexpr std::int64_t exponentLimit = 1'000'000'000'000'000;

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

    char peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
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

// The number as std::from_chars reads it, "0.<digits>e<scale>": its
// significant digits with leading zeros dropped, kept up to a bound (a marker
// digit stands for any non-zero digit dropped), and the power of ten that
// places the decimal point before the first of them. However long the text,
// the conversion reads at most a few hundred characters.
class BoundedNumber
{
public:
    void addDigit(char digit, Place place)
    {
        if (m_digitCount == 0 && digit == '0') {
            if (place == Place::AfterPoint)
                --m_pointShift;
            return;
        }
        if (place == Place::BeforePoint)
            ++m_pointShift;
        if (m_digitCount < keptDigits)
            m_text[prefix + m_digitCount++] = digit;
        else if (digit != '0')
            m_droppedNonZero = true;
    }

    // The value times ten to the power of exponent; infinity or zero when the
    // scale puts it past the double range.
    double value(std::int64_t exponent)
    {
        if (m_digitCount == 0)
            return 0.0;
        const std::int64_t scale = m_pointShift + exponent;
        if (scale > largestScale)
            return std::numeric_limits<double>::infinity();
        if (scale < smallestScale)
            return 0.0;

        std::size_t end = prefix + m_digitCount;
        if (m_droppedNonZero)
            m_text[end++] = '1';
        m_text[end++] = 'e';
        end = static_cast<std::size_t>(
            std::to_chars(m_text.data() + end, m_text.data() + m_text.size(), scale).ptr -
            m_text.data());

        double result = 0.0;
        const std::from_chars_result read =
            std::from_chars(m_text.data(), m_text.data() + end, result);
        if (read.ec == std::errc::result_out_of_range)
            return scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return result;
    }

private:
    static constexpr std::size_t prefix = 2; // "0."

    // "0.", the kept digits, a marker digit, "e" and a scale of four digits
    // and a sign.
    std::array<char, prefix + keptDigits + 1 + 1 + 5> m_text{'0', '.'};
    std::size_t m_digitCount = 0;
    std::int64_t m_pointShift = 0;
    bool m_droppedNonZero = false;
};

// Reads an exponent's digits if the cursor stands on a complete exponent, and
// leaves the cursor where it was otherwise so that "12e" ends before the e.
// The letter D is read as E.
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

} // namespace

// The sign is read here, not by std::from_chars, which takes no '+', and
// only digits, a point and an exponent reach it, so it never sees the
// hexadecimal, "inf" or "nan" forms it would otherwise accept; it does not
// depend on the locale either.
double readNumber(std::string_view text)
{
    Cursor cursor(text);

    bool negative = false;
    if (cursor.peek() == '+' || cursor.peek() == '-') {
        negative = cursor.peek() == '-';
        cursor.advance();
    }

    BoundedNumber number;
    bool sawDigit = false;
    while (isDigit(cursor.peek())) {
        number.addDigit(cursor.peek(), Place::BeforePoint);
        sawDigit = true;
        cursor.advance();
    }
    if (cursor.peek() == '.') {
        cursor.advance();
        while (isDigit(cursor.peek())) {
            number.addDigit(cursor.peek(), Place::AfterPoint);
            sawDigit = true;
            cursor.advance();
        }
    }
    if (!sawDigit)
        return 0.0;

    const double value = number.value(readExponent(cursor));
    return negative ? -value : value;
}

} // namespace orvana
