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

void addTextRows()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("empty") << QByteArray() << 0.0;
    QTest::newRow("plain integer") << QByteArray("1000") << 1000.0;
    QTest::newRow("negative") << QByteArray("-5") << -5.0;
    QTest::newRow("explicit plus") << QByteArray("+7") << 7.0;
    QTest::newRow("fraction") << QByteArray("1000.5") << 1000.5;
    QTest::newRow("no digits before point") << QByteArray(".5") << 0.5;
    QTest::newRow("no digits after point") << QByteArray("5.") << 5.0;
    QTest::newRow("letters only") << QByteArray("abc") << 0.0;
    QTest::newRow("lone minus") << QByteArray("-") << 0.0;
    QTest::newRow("lone point") << QByteArray(".") << 0.0;
    QTest::newRow("minus point") << QByteArray("-.") << 0.0;
    QTest::newRow("digits then letters") << QByteArray("12abc") << 12.0;
    QTest::newRow("second point ends number") << QByteArray("1.2.3") << 1.2;
    QTest::newRow("negative zero keeps its sign") << QByteArray("-0") << -0.0;
    QTest::newRow("lower d exponent") << QByteArray("1d3") << 1000.0;
    QTest::newRow("upper D exponent") << QByteArray("1D3") << 1000.0;
    QTest::newRow("upper E negative exponent") << QByteArray("25E-1") << 2.5;
    QTest::newRow("exponent without digits") << QByteArray("12e") << 12.0;
    QTest::newRow("exponent sign without digits") << QByteArray("12e+") << 12.0;
    QTest::newRow("exponent then letter") << QByteArray("12ex") << 12.0;
    QTest::newRow("point and exponent") << QByteArray("-.5e1") << -5.0;
    QTest::newRow("blanks between digits") << QByteArray(" 1 2 ") << 12.0;
    QTest::newRow("blanks inside thousand") << QByteArray("1 0 0 0") << 1000.0;
    QTest::newRow("blank after sign") << QByteArray("- 5") << -5.0;
    QTest::newRow("tab and line feed") << QByteArray("\t\n3\n.\t5") << 3.5;
    QTest::newRow("blanks inside exponent") << QByteArray("1 e - 2") << 0.01;
    QTest::newRow("zero byte ends number") << QByteArray("5") + '\0' + "7" << 5.0;
    QTest::newRow("carriage return is not skipped") << QByteArray("\r5") << 0.0;
    QTest::newRow("hexadecimal prefix") << QByteArray("&H10") << 0.0;
    QTest::newRow("octal prefix") << QByteArray("&O10") << 0.0;
    QTest::newRow("C hexadecimal prefix") << QByteArray("0x10") << 0.0;
    QTest::newRow("infinity spelt out") << QByteArray("inf") << 0.0;
    QTest::newRow("nan spelt out") << QByteArray("nan") << 0.0;
    QTest::newRow("overflow") << QByteArray("1e999") << infinity;
    QTest::newRow("negative overflow") << QByteArray("-1e999") << -infinity;
    QTest::newRow("just past largest") << QByteArray("1.8e308") << infinity;
    QTest::newRow("largest double")
        << QByteArray("1.7976931348623157e308") << std::numeric_limits<double>::max();
    QTest::newRow("underflow") << QByteArray("1e-999") << 0.0;
    QTest::newRow("smallest denormal")
        << QByteArray("4.9e-324") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("below half the smallest denormal") << QByteArray("2e-324") << 0.0;
    QTest::newRow("exponent longer than any integer")
        << QByteArray("1e99999999999999999999999999") << infinity;
    QTest::newRow("negative exponent longer than any integer")
        << QByteArray("1e-99999999999999999999999999") << 0.0;
    QTest::newRow("zero with huge exponent") << QByteArray("0e99999") << 0.0;
    // Short numbers are read with one exact operation on doubles; these rows
    // sit on both sides of where that stops being exact.
    QTest::newRow("fifteen digits") << QByteArray("123456789012345") << 123456789012345.0;
    QTest::newRow("sixteen digits") << QByteArray("1234567890123456") << 1234567890123456.0;
    QTest::newRow("largest exact power") << QByteArray("3e22") << 3e22;
    QTest::newRow("first inexact power") << QByteArray("3e23") << 3e23;
    QTest::newRow("smallest exact fraction")
        << QByteArray("123456789012345e-22") << 123456789012345e-22;
    QTest::newRow("first inexact fraction") << QByteArray("1e-23") << 1e-23;
    QTest::newRow("tie rounds to even") << QByteArray("9007199254740993") << 9007199254740992.0;

    QTest::newRow("long run of blanks then number") << repeated(' ', longLength) + "42" << 42.0;
    QTest::newRow("long run of blanks only") << repeated(' ', longLength) << 0.0;
    QTest::newRow("long run of nines") << repeated('9', longLength) << infinity;
    QTest::newRow("long leading zeros cancelled by exponent")
        << "0." + repeated('0', longLength - 1) + "1e100000" << 1.0;
    QTest::newRow("long trailing zeros cancelled by exponent")
        << "1" + repeated('0', longLength) + "e-100000" << 1.0;
    // Only a digit a hundred thousand places after the point lifts this value
    // off an exact tie, so it must round up rather than to even.
    QTest::newRow("far digit breaks a tie")
        << "9007199254740993." + repeated('0', longLength) + "1" << 9007199254740994.0;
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
