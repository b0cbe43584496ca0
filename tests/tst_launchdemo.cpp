#include "fakelaunchwindow.h"

#include <QTest>

#include <stdexcept>

using namespace launchfake;

Q_DECLARE_METATYPE(UserSteps)

// Checks the launch demo's handlers against an in-memory window: the order of
// what Start does, the speed rules as the change and key handling apply them,
// the arithmetic of one pass, and whole flights driven through the event pump.
class TestLaunchDemo : public QObject
{
    Q_OBJECT

private slots:
    void start_data();
    void start();
    void userEditsSpeed_data();
    void userEditsSpeed();
    void keyPressCorrectsUnnotifiedText_data();
    void keyPressCorrectsUnnotifiedText();
    void pass_data();
    void pass();
    void flight_data();
    void flight();
    void relaunchDuringFlightNeverNests();
    void loopCanBeLaunchedAgainAfterAHandlerThrows();
};

void TestLaunchDemo::start_data()
{
    QTest::addColumn<QByteArray>("textBefore");
    QTest::addColumn<bool>("launchBefore");
    QTest::addColumn<QStringList>("expectedLog");

    const QStringList withoutChange{"top 5500", "prompt shown", "speed box shown",
                                    "text 0",   "launch off",   "speed box focused"};
    const QStringList withChange{"top 5500",  "prompt shown", "speed box shown",  "text 0",
                                 "launch on", "launch off",   "speed box focused"};

    QTest::newRow("idle window") << QByteArray("0") << false << withoutChange;
    QTest::newRow("after an edit") << QByteArray("75") << true << withChange;
    QTest::newRow("negative zero is another text") << QByteArray("-0") << true << withChange;
}

// Start's reset of the speed may raise the change handling, which enables
// Launch; Start must still leave Launch disabled, so the order matters.
void TestLaunchDemo::start()
{
    QFETCH(QByteArray, textBefore);
    QFETCH(bool, launchBefore);
    QFETCH(QStringList, expectedLog);

    FakeWindow window;
    window.text = bytes(textBefore);
    window.launchEnabled = launchBefore;

    window.demo.startClicked();

    QCOMPARE(window.log, expectedLog);
    QCOMPARE(window.top, orvana::launchPadTop);
    QCOMPARE(window.text, std::string("0"));
    QVERIFY(!window.launchEnabled);
}

void TestLaunchDemo::userEditsSpeed_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("expectedText");
    QTest::addColumn<QStringList>("expectedLog");

    const QStringList kept{"launch on"};
    const QStringList toZero{"launch on", "text 0", "launch on"};
    const QStringList toTen{"launch on", "text 10", "launch on"};

    QTest::newRow("last character deleted") << QByteArray("") << QByteArray("0") << toZero;
    QTest::newRow("minus five") << QByteArray("-5") << QByteArray("0") << toZero;
    QTest::newRow("tiny negative") << QByteArray("-0.0001") << QByteArray("0") << toZero;
    QTest::newRow("negative overflow") << QByteArray("-1e999") << QByteArray("0") << toZero;
    QTest::newRow("zero") << QByteArray("0") << QByteArray("0") << kept;
    QTest::newRow("negative zero") << QByteArray("-0") << QByteArray("-0") << kept;
    QTest::newRow("upper bound") << QByteArray("1000") << QByteArray("1000") << kept;
    QTest::newRow("just above bound") << QByteArray("1000.5") << QByteArray("10") << toTen;
    QTest::newRow("above bound") << QByteArray("1001") << QByteArray("10") << toTen;
    QTest::newRow("above bound with blanks") << QByteArray("1 0 0 1") << QByteArray("10") << toTen;
    QTest::newRow("above bound by exponent") << QByteArray("2d3") << QByteArray("10") << toTen;
    QTest::newRow("overflow") << QByteArray("1e999") << QByteArray("10") << toTen;
    QTest::newRow("underflow") << QByteArray("1e-999") << QByteArray("1e-999") << kept;
    QTest::newRow("letters only") << QByteArray("abc") << QByteArray("abc") << kept;
    QTest::newRow("lone minus") << QByteArray("-") << QByteArray("-") << kept;
    QTest::newRow("lone point") << QByteArray(".") << QByteArray(".") << kept;
    QTest::newRow("digits then letters") << QByteArray("12abc") << QByteArray("12abc") << kept;
    QTest::newRow("hexadecimal prefix") << QByteArray("&H7FFF") << QByteArray("&H7FFF") << kept;
}

// The change handling enables Launch first and then applies the rules; a
// replacement raises it once more, nested, and the replacement passes.
void TestLaunchDemo::userEditsSpeed()
{
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, expectedText);
    QFETCH(QStringList, expectedLog);

    FakeWindow window;
    window.text = "5";

    window.userTypes(typed);

    QCOMPARE(window.text, std::string(bytes(expectedText)));
    QCOMPARE(window.log, expectedLog);
    QCOMPARE(window.changeCount, int(expectedLog.count("launch on")));
    QCOMPARE(window.maxChangeDepth, window.changeCount);
    QVERIFY(window.launchEnabled);
}

void TestLaunchDemo::keyPressCorrectsUnnotifiedText_data()
{
    QTest::addColumn<QByteArray>("unnotifiedText");
    QTest::addColumn<QByteArray>("expectedText");
    QTest::addColumn<QStringList>("expectedLog");

    QTest::newRow("valid text untouched") << QByteArray("50") << QByteArray("50") << QStringList{};
    QTest::newRow("empty") << QByteArray("") << QByteArray("0")
                           << QStringList{"text 0", "launch on"};
    QTest::newRow("negative") << QByteArray("-5") << QByteArray("0")
                              << QStringList{"text 0", "launch on"};
    QTest::newRow("too fast") << QByteArray("2000") << QByteArray("10")
                              << QStringList{"text 10", "launch on"};
}

// The key handling sees the text as it was before the key; it never touches
// Launch itself, only through the change its own replacement raises.
void TestLaunchDemo::keyPressCorrectsUnnotifiedText()
{
    QFETCH(QByteArray, unnotifiedText);
    QFETCH(QByteArray, expectedText);
    QFETCH(QStringList, expectedLog);

    FakeWindow window;
    window.text = bytes(unnotifiedText);

    window.demo.speedKeyPressed();

    QCOMPARE(window.text, std::string(bytes(expectedText)));
    QCOMPARE(window.log, expectedLog);
    QCOMPARE(window.launchEnabled, expectedLog.contains("launch on"));
}

void TestLaunchDemo::pass_data()
{
    QTest::addColumn<QByteArray>("speed");
    QTest::addColumn<float>("startTop");
    QTest::addColumn<QList<float>>("expectedTops");

    const float pad = orvana::launchPadTop;
    QTest::newRow("1000 from the pad wraps at -500")
        << QByteArray("1000") << pad << QList<float>{4500, 3500, 2500, 1500, 500, 5500};
    QTest::newRow("550 reaches exactly 0, which stays")
        << QByteArray("550") << pad
        << QList<float>{4950, 4400, 3850, 3300, 2750, 2200, 1650, 1100, 550, 0, 5500};
    QTest::newRow("0 hovers") << QByteArray("0") << pad << QList<float>{5500, 5500, 5500};
    QTest::newRow("negative zero hovers") << QByteArray("-0") << pad << QList<float>{5500};
    QTest::newRow("letters hover") << QByteArray("abc") << pad << QList<float>{5500, 5500};
    QTest::newRow("digits then letters") << QByteArray("12abc") << pad << QList<float>{5488, 5476};
    QTest::newRow("from the design top")
        << QByteArray("100") << designTop << QList<float>{5660, 5560};
    QTest::newRow("just past the top wraps") << QByteArray("1.5") << 1.0f << QList<float>{5500};
    QTest::newRow("tenth of a twip")
        << QByteArray("0.1") << pad
        << QList<float>{5499.89990234375f, 5499.7998046875f, 5499.69970703125f};
    // The speed is a shade over half the gap between floats near 5500. The
    // difference in double precision lies just below the midpoint and rounds
    // down one step each pass; in single precision the speed would round to
    // exactly half the gap and the tie to the even 5500, and it would hover.
    QTest::newRow("difference taken in double")
        << QByteArray("0.00024414063") << pad
        << QList<float>{5499.99951171875f, 5499.9990234375f, 5499.99853515625f};
    // Too small a step for a float to hold: the stored top is a negative zero,
    // which is not below the top edge, so the rocket does not wrap.
    QTest::newRow("step lost in the store")
        << QByteArray("1e-50") << 0.0f << QList<float>{-0.0f, -0.0f};
}

void TestLaunchDemo::pass()
{
    QFETCH(QByteArray, speed);
    QFETCH(float, startTop);
    QFETCH(QList<float>, expectedTops);

    FakeWindow window;
    window.text = bytes(speed);
    window.top = startTop;

    QList<float> tops;
    for (qsizetype i = 0; i < expectedTops.size(); ++i) {
        window.launchEnabled = true;
        window.demo.pass();
        QVERIFY2(!window.launchEnabled, "a pass leaves Launch enabled");
        tops << window.top;
    }

    QVERIFY2(
        sameTops(tops, expectedTops),
        qPrintable(
            QStringLiteral("tops %1, expected %2").arg(describe(tops), describe(expectedTops))));
    QCOMPARE(window.changeCount, 0);
}

void TestLaunchDemo::flight_data()
{
    QTest::addColumn<UserSteps>("steps");
    QTest::addColumn<int>("pumpLimit");
    QTest::addColumn<QList<float>>("expectedTops");

    QTest::newRow("an edit without Start flies from the design top")
        << UserSteps{typeSpeed(0, "100")} << 3 << QList<float>{5660, 5560, 5460};
    QTest::newRow("editing changes the step from the next pass")
        << UserSteps{clickStart(0), typeSpeed(0, "100"), typeSpeed(2, "300")} << 4
        << QList<float>{5400, 5300, 5000, 4700};
    QTest::newRow("Start hovers the rocket until an edit, which climbs without Launch")
        << UserSteps{clickStart(0), typeSpeed(0, "1000"), clickStart(2), typeSpeed(4, "250")} << 6
        << QList<float>{4500, 3500, 5500, 5500, 5250, 5000};
    QTest::newRow("an edit to an invalid speed is corrected before the next pass")
        << UserSteps{clickStart(0), typeSpeed(0, "100"), typeSpeed(1, "5000")} << 3
        << QList<float>{5400, 5390, 5380};
    QTest::newRow("Launch clicked again in flight keeps one loop")
        << UserSteps{clickStart(0), typeSpeed(0, "100"), typeSpeed(1, "200"), clickLaunch(1)} << 3
        << QList<float>{5400, 5200, 5000};
}

// Whole flights: every other handler runs inside the loop's pump, each pass
// disables Launch and reads the speed afresh, and the loop stops as soon as
// the pump reports that the program is ending.
void TestLaunchDemo::flight()
{
    QFETCH(UserSteps, steps);
    QFETCH(int, pumpLimit);
    QFETCH(QList<float>, expectedTops);

    FakeWindow window;
    window.pumpLimit = pumpLimit;
    window.onPump = [&](int pump) { window.perform(steps, pump); };
    window.perform(steps, 0);

    window.userClicksLaunch();

    QVERIFY2(sameTops(window.topsAtPumps, expectedTops),
             qPrintable(QStringLiteral("tops %1, expected %2")
                            .arg(describe(window.topsAtPumps), describe(expectedTops))));
    QCOMPARE(window.pumpCount, pumpLimit);
    QCOMPARE(window.top, expectedTops.last());
    QCOMPARE(window.maxPumpDepth, 1);
    QVERIFY(!window.launchEnabledAtAPump);
    QVERIFY(window.flyingAtEveryPump);
    QVERIFY(!window.demo.isFlying());
}

// Every edit re-enables Launch until the next pass, so a user can click it
// again and again in flight; none of those clicks may start a loop inside the
// running one, or the stack would grow with every click.
void TestLaunchDemo::relaunchDuringFlightNeverNests()
{
    constexpr int passes = 50000;

    FakeWindow window;
    window.pumpLimit = passes;
    window.onPump = [&](int pump) {
        window.userTypes(pump % 2 ? QByteArray("1") : QByteArray("2"));
        window.userClicksLaunch();
    };
    window.userTypes("1");

    window.userClicksLaunch();

    QCOMPARE(window.pumpCount, passes);
    QCOMPARE(window.maxPumpDepth, 1);
    QCOMPARE(window.topsAtPumps.size(), qsizetype(passes));
    QVERIFY(!window.demo.isFlying());
}

// The mark that a loop is running must not outlive the loop, however it ends;
// otherwise Launch would never fly the rocket again.
void TestLaunchDemo::loopCanBeLaunchedAgainAfterAHandlerThrows()
{
    FakeWindow window;
    window.pumpLimit = 10;
    window.onPump = [](int pump) {
        if (pump == 2)
            throw std::runtime_error("handler failed");
    };
    window.userTypes("100");

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, window.demo.launchClicked());
    QVERIFY(!window.demo.isFlying());

    window.onPump = nullptr;
    window.demo.launchClicked();

    QCOMPARE(window.pumpCount, 10);
    QCOMPARE(window.top, designTop - 1000);
}

QTEST_APPLESS_MAIN(TestLaunchDemo)
#include "tst_launchdemo.moc"
