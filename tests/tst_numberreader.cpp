#include "launch/numberreader.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

using orvana::readNumber;

// Checks how speed texts read as numbers: the longest leading decimal number,
// with blanks, tabs and line feeds skipped anywhere, and nothing that can
// crash, hang or yield NaN whatever the text.
class TestNumberReader : public QObject
{
    Q_OBJECT

private slots:
    void readsLeadingDecimalNumber_data();
    void readsLeadingDecimalNumber();
    void appendingANonNumberKeepsTheValue_data();
    void appendingANonNumberKeepsTheValue();
};

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr int longLength = 100000;

QByteArray repeated(char c, int count)
{
    return QByteArray(count, c);
}

double read(const QByteArray &text)
{
    return readNumber(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

// Compares bit for bit, so that a negative zero is told from a positive one
// and a result off by one unit in the last place is not let through.
bool sameDouble(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

struct TextRow
{
    const char *name;
    QByteArray text;
    double expected;
};

// Texts and the numbers they read as.
const QList<TextRow> &textRows()
{
    static const QList<TextRow> rows{
        {"empty", QByteArray(), 0.0},
        {"plain integer", "1000", 1000.0},
        {"negative", "-5", -5.0},
        {"explicit plus", "+7", 7.0},
        {"fraction", "1000.5", 1000.5},
        {"no digits before point", ".5", 0.5},
        {"no digits after point", "5.", 5.0},
        {"letters only", "abc", 0.0},
        {"lone minus", "-", 0.0},
        {"lone point", ".", 0.0},
        {"minus point", "-.", 0.0},
        {"digits then letters", "12abc", 12.0},
        {"second point ends number", "1.2.3", 1.2},
        {"negative zero keeps its sign", "-0", -0.0},
        {"lower d exponent", "1d3", 1000.0},
        {"upper D exponent", "1D3", 1000.0},
        {"upper E negative exponent", "25E-1", 2.5},
        {"exponent without digits", "12e", 12.0},
        {"exponent sign without digits", "12e+", 12.0},
        {"exponent then letter", "12ex", 12.0},
        {"point and exponent", "-.5e1", -5.0},
        {"blanks between digits", " 1 2 ", 12.0},
        {"blanks inside thousand", "1 0 0 0", 1000.0},
        {"blank after sign", "- 5", -5.0},
        {"tab and line feed", "\t\n3\n.\t5", 3.5},
        {"blanks inside exponent", "1 e - 2", 0.01},
        {"zero byte ends number", QByteArray("5") + '\0' + "7", 5.0},
        {"carriage return is not skipped", "\r5", 0.0},
        {"hexadecimal prefix", "&H10", 0.0},
        {"octal prefix", "&O10", 0.0},
        {"C hexadecimal prefix", "0x10", 0.0},
        {"infinity spelt out", "inf", 0.0},
        {"nan spelt out", "nan", 0.0},
        {"overflow", "1e999", infinity},
        {"negative overflow", "-1e999", -infinity},
        {"just past largest", "1.8e308", infinity},
        {"largest double", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"underflow", "1e-999", 0.0},
        {"smallest denormal", "4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"below half the smallest denormal", "2e-324", 0.0},
        {"exponent longer than any integer", "1e99999999999999999999999999", infinity},
        {"negative exponent longer than any integer", "1e-99999999999999999999999999", 0.0},
        {"zero with huge exponent", "0e99999", 0.0},
        // Short numbers can be read with one exact operation on doubles; these
        // rows sit on both sides of where that stops being exact.
        {"fifteen digits", "123456789012345", 123456789012345.0},
        {"sixteen digits", "1234567890123456", 1234567890123456.0},
        {"largest exact power", "3e22", 3e22},
        {"first inexact power", "3e23", 3e23},
        {"smallest exact fraction", "123456789012345e-22", 123456789012345e-22},
        {"first inexact fraction", "1e-23", 1e-23},
        {"tie rounds to even", "9007199254740993", 9007199254740992.0},

        {"long run of blanks then number", repeated(' ', longLength) + "42", 42.0},
        {"long run of blanks only", repeated(' ', longLength), 0.0},
        {"long run of nines", repeated('9', longLength), infinity},
        {"long leading zeros cancelled by exponent",
         "0." + repeated('0', longLength - 1) + "1e100000", 1.0},
        {"long trailing zeros cancelled by exponent", "1" + repeated('0', longLength) + "e-100000",
         1.0},
        // Only a digit a hundred thousand places after the point lifts this value
        // off an exact tie, so it must round up rather than to even.
        {"far digit breaks a tie", "9007199254740993." + repeated('0', longLength) + "1",
         9007199254740994.0},
    };
    return rows;
}

void addTextRows()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");
    for (const TextRow &row : textRows())
        QTest::newRow(row.name) << row.text << row.expected;
}

} // namespace

void TestNumberReader::readsLeadingDecimalNumber_data()
{
    addTextRows();
}

void TestNumberReader::readsLeadingDecimalNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(double, expected);

    const double actual = read(text);
    QVERIFY2(sameDouble(actual, expected), qPrintable(QStringLiteral("read %1, expected %2")
                                                          .arg(actual, 0, 'g', 17)
                                                          .arg(expected, 0, 'g', 17)));
}

void TestNumberReader::appendingANonNumberKeepsTheValue_data()
{
    addTextRows();
}

// A character that cannot continue a number must end the reading wherever
// the text stops, including inside a half-written exponent.
void TestNumberReader::appendingANonNumberKeepsTheValue()
{
    QFETCH(QByteArray, text);

    const double alone = read(text);
    for (const char *tail : {"x", "&", "\r", "e", "..", "+"}) {
        const double extended = read(text + tail);
        QVERIFY2(sameDouble(alone, extended),
                 qPrintable(QStringLiteral("tail \"%1\" changed %2 into %3")
                                .arg(QString::fromLatin1(tail))
                                .arg(alone, 0, 'g', 17)
                                .arg(extended, 0, 'g', 17)));
    }
}

QTEST_APPLESS_MAIN(TestNumberReader)
#include "tst_numberreader.moc"
