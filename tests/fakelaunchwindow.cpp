/*
 * The fake window's event pump, its speed box change handling, the playback of scripted user
 * steps, and helpers that compare, print and build the tests' data. Each pump records its pass
 * before deciding whether to run, then calls onPump, which a test uses to call perform for that
 * pump's steps.
 */
#include "fakelaunchwindow.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace launchfake {

std::string_view bytes(const QByteArray &text)
{
    return {text.constData(), static_cast<std::size_t>(text.size())};
}

bool FakeWindow::processPendingEvents()
{
    ++pumpCount;
    // The depth this pass runs at: a pump nested inside a running one records 2.
    maxPumpDepth = std::max(maxPumpDepth, pumpDepth + 1);
    topsAtPumps << top;
    launchEnabledAtAPump = launchEnabledAtAPump || launchEnabled;
    flyingAtEveryPump = flyingAtEveryPump && demo.isFlying();
    // A pump inside a pump means a second loop was started inside the
    // first. It is ended here, so that such a fault fails the depth check
    // instead of overflowing the stack.
    if (pumpDepth > 0 || pumpCount >= pumpLimit)
        return false;
    // The raised depth lasts while onPump runs, so a pump it starts sees a depth above zero and
    // returns false at once.
    const DepthScope scope(pumpDepth);
    if (onPump)
        onPump(pumpCount);
    return true;
}

void FakeWindow::userTypes(const QByteArray &newText)
{
    // The key handler is called before the text changes, so the demo reads the old text.
    demo.speedKeyPressed();
    changeText(bytes(newText));
}

void FakeWindow::userClicksLaunch()
{
    if (launchEnabled)
        demo.launchClicked();
}

void FakeWindow::perform(const UserSteps &steps, int pump)
{
    for (const UserStep &step : steps) {
        if (step.atPump != pump)
            continue;
        switch (step.action) {
        case UserAction::TypeSpeed:
            userTypes(step.text);
            break;
        case UserAction::ClickStart:
            demo.startClicked();
            break;
        case UserAction::ClickLaunch:
            userClicksLaunch();
            break;
        }
    }
}

void FakeWindow::changeText(std::string_view newText)
{
    // Setting the same text raises no change, so changeCount counts only real changes.
    if (newText == text)
        return;
    text = newText;
    ++changeCount;
    const DepthScope scope(changeDepth);
    // Read after the scope raises it: a change made from inside speedChanged records 2.
    maxChangeDepth = std::max(maxChangeDepth, changeDepth);
    demo.speedChanged();
}

bool sameTops(const QList<float> &a, const QList<float> &b)
{
    // Comparing both ranges makes lists of different lengths unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](float x, float y) {
        return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
    });
}

QString describe(const QList<float> &tops)
{
    QStringList parts;
    for (float top : tops)
        parts << (std::signbit(top) ? QStringLiteral("-") : QString()) +
                     QString::number(std::fabs(top), 'g', 12);
    return parts.join(QLatin1String(", "));
}

UserStep typeSpeed(int atPump, const char *text)
{
    return {atPump, UserAction::TypeSpeed, QByteArray(text)};
}

UserStep clickStart(int atPump)
{
    return {atPump, UserAction::ClickStart, {}};
}

UserStep clickLaunch(int atPump)
{
    return {atPump, UserAction::ClickLaunch, {}};
}

} // namespace launchfake
