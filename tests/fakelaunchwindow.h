#pragma once

#include "launch/launchcontrols.h"
#include "launch/launchdemo.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// An in-memory window for the launch demo's tests: it keeps the controls'
// state, raises the speed box's change handling nested as the real box does,
// records every call, and plays scripted user steps from its event pump.
namespace launchfake {

using orvana::LaunchControls;
using orvana::LaunchDemo;

// Where the layout puts the rocket before Start has ever been pressed.
constexpr float designTop = 5760.0f;

enum class UserAction
{
    TypeSpeed,
    ClickStart,
    ClickLaunch
};

// One thing the user does, at the given pump of the launch loop; pump 0 is
// before the first click on Launch.
struct UserStep
{
    int atPump = 0;
    UserAction action = UserAction::ClickStart;
    QByteArray text;
};

using UserSteps = QList<UserStep>;

std::string_view bytes(const QByteArray &text)
{
    return {text.constData(), static_cast<std::size_t>(text.size())};
}

// Counts how deeply a handler is nested for as long as it runs.
class DepthScope
{
public:
    explicit DepthScope(int &depth) : m_depth(depth) { ++m_depth; }
    ~DepthScope() { --m_depth; }

    DepthScope(const DepthScope &) = delete;
    DepthScope &operator=(const DepthScope &) = delete;

private:
    int &m_depth;
};

// An in-memory window for the demo. Its speed box behaves like the real one:
// a text that differs from the current one raises the change handling nested
// inside the set. It logs what the demo asks of it, in order, and its event
// pump records every pass, plays the user's scripted actions and ends the
// program at a set number of pumps.
class FakeWindow : public LaunchControls
{
public:
    float top = designTop;
    std::string text = "0";
    bool launchEnabled = false;
    QStringList log;

    int changeCount = 0;
    int changeDepth = 0;
    int maxChangeDepth = 0;

    int pumpLimit = 0;
    int pumpCount = 0;
    int pumpDepth = 0;
    int maxPumpDepth = 0;
    bool launchEnabledAtAPump = false;
    bool flyingAtEveryPump = true;
    QList<float> topsAtPumps;
    std::function<void(int pump)> onPump;

    LaunchDemo demo{*this};

    float rocketTop() const override { return top; }
    void setRocketTop(float twips) override
    {
        log << QStringLiteral("top %1").arg(twips);
        top = twips;
    }

    std::string speedText() const override { return text; }
    void setSpeedText(std::string_view newText) override
    {
        log << QStringLiteral("text %1").arg(QLatin1StringView(newText.data(), newText.size()));
        changeText(newText);
    }

    void showSpeedBox() override { log << QStringLiteral("speed box shown"); }
    void focusSpeedBox() override { log << QStringLiteral("speed box focused"); }
    void setLaunchEnabled(bool enabled) override
    {
        log << (enabled ? QStringLiteral("launch on") : QStringLiteral("launch off"));
        launchEnabled = enabled;
    }
    void showPrompt() override { log << QStringLiteral("prompt shown"); }

    bool processPendingEvents() override
    {
        ++pumpCount;
        maxPumpDepth = std::max(maxPumpDepth, pumpDepth + 1);
        topsAtPumps << top;
        launchEnabledAtAPump = launchEnabledAtAPump || launchEnabled;
        flyingAtEveryPump = flyingAtEveryPump && demo.isFlying();
        // A pump inside a pump means a second loop was started inside the
        // first. It is ended here, so that such a fault fails the depth check
        // instead of overflowing the stack.
        if (pumpDepth > 0 || pumpCount >= pumpLimit)
            return false;
        const DepthScope scope(pumpDepth);
        if (onPump)
            onPump(pumpCount);
        return true;
    }

    // The user types into the speed box: the key handling sees the old text,
    // then the box takes the key and raises its change handling.
    void userTypes(const QByteArray &newText)
    {
        demo.speedKeyPressed();
        changeText(bytes(newText));
    }

    // A button ignores clicks while it is disabled, as a real one does.
    void userClicksLaunch()
    {
        if (launchEnabled)
            demo.launchClicked();
    }

    void perform(const UserSteps &steps, int pump)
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

private:
    void changeText(std::string_view newText)
    {
        if (newText == text)
            return;
        text = newText;
        ++changeCount;
        const DepthScope scope(changeDepth);
        maxChangeDepth = std::max(maxChangeDepth, changeDepth);
        demo.speedChanged();
    }
};

// Compares bit for bit, so a negative zero is told from a positive one.
bool sameTops(const QList<float> &a, const QList<float> &b)
{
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
