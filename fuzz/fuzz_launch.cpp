#include "launch/launchcontrols.h"
#include "launch/launchdemo.h"
#include "launch/numberreader.h"
#include "launch/speedrules.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using orvana::readNumber;

[[noreturn]] void fail(const char *what, std::string_view text)
{
    std::fprintf(stderr, "fuzz_launch: %s (text of %zu bytes)\n", what, text.size());
    std::abort();
}

bool sameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isExponentLetter(char c)
{
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// True when the whole text is one number in the plain form the C library
// reads too: sign, digits with an optional point, an optional complete
// exponent, and nothing else, not even blanks.
bool isPlainNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i == text.size())
        return true;
    if (!isExponentLetter(text[i]))
        return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t exponentStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i > exponentStart && i == text.size();
}

// The C library's correctly rounded reading of a plain number, with D taken
// as E. The fuzzer never changes the locale, so the point is a period.
double libraryReading(std::string_view text)
{
    std::string copy(text);
    for (char &c : copy) {
        if (c == 'D' || c == 'd')
            c = 'e';
    }
    return std::strtod(copy.c_str(), nullptr);
}

void checkReader(std::string_view text)
{
    const double value = readNumber(text);
    if (std::isnan(value))
        fail("a text read as NaN", text);

    std::string withoutBlanks;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n')
            withoutBlanks += c;
    }
    if (!sameDouble(readNumber(withoutBlanks), value))
        fail("blanks changed the value of a text", text);

    if (!sameDouble(readNumber(std::string(text) + 'x'), value))
        fail("a trailing letter changed the value of a text", text);

    // Long plain numbers are left out only to keep each run fast.
    if (withoutBlanks.size() <= 2000 && isPlainNumber(withoutBlanks) &&
        !sameDouble(libraryReading(withoutBlanks), value))
        fail("a plain number read differently from the C library", text);
}

// An in-memory speed box whose change notification runs the demo's change
// handling nested, as the window's does.
class SpeedBox : public orvana::LaunchControls
{
public:
    explicit SpeedBox(std::string_view text) : m_text(text) {}

    int changes = 0;
    int depth = 0;
    int maxDepth = 0;
    float top = orvana::launchPadTop;

    float rocketTop() const override { return top; }
    void setRocketTop(float twips) override { top = twips; }
    std::string speedText() const override { return m_text; }
    void setSpeedText(std::string_view text) override
    {
        if (text == m_text)
            return;
        m_text = text;
        ++changes;
        ++depth;
        maxDepth = depth > maxDepth ? depth : maxDepth;
        m_demo.speedChanged();
        --depth;
    }
    void showSpeedBox() override {}
    void focusSpeedBox() override {}
    void setLaunchEnabled(bool) override {}
    void showPrompt() override {}
    bool processPendingEvents() override { return false; }

    orvana::LaunchDemo &demo() { return m_demo; }

private:
    std::string m_text;
    orvana::LaunchDemo m_demo{*this};
};

// Whatever text the box held, the key handling leaves a speed the rocket may
// fly at, after at most one replacement handled one level deep, and a pass
// from the pad then keeps the rocket inside the window.
void checkRules(std::string_view text)
{
    const double before = readNumber(text);
    const bool alreadyValid =
        !text.empty() && before >= orvana::lowestSpeed && before <= orvana::highestSpeed;

    SpeedBox box(text);
    box.demo().speedKeyPressed();

    const std::string after = box.speedText();
    const double speed = readNumber(after);
    if (after.empty() || !(speed >= orvana::lowestSpeed && speed <= orvana::highestSpeed))
        fail("the speed rules left a speed out of bounds", text);
    if (box.changes > 1 || box.maxDepth > 1)
        fail("the speed rules replaced the text more than once", text);
    if (alreadyValid && (box.changes != 0 || after != text))
        fail("the speed rules replaced a valid speed", text);

    box.demo().pass();
    if (!(box.top >= 0.0f && box.top <= orvana::launchPadTop))
        fail("a pass moved the rocket out of the window", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    checkReader(text);
    checkRules(text);
    return 0;
}
