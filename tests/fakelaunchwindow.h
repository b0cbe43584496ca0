#pragma once

#include "launch/launchcontrols.h"
#include "launch/launchdemo.h"

#include <QList>
#include <QStringList>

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

std::string_view bytes(const QByteArray &text);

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

    bool processPendingEvents() override;

    // The user types into the speed box: the key handling sees the old text,
    // then the box takes the key and raises its change handling.
    void userTypes(const QByteArray &newText);

    // A button ignores clicks while it is disabled, as a real one does.
    void userClicksLaunch();

    // Plays the steps scripted for this pump.
    void perform(const UserSteps &steps, int pump);

private:
    void changeText(std::string_view newText);
};

// Compares bit for bit, so a negative zero is told from a positive one.
bool sameTops(const QList<float> &a, const QList<float> &b);
QString describe(const QList<float> &tops);

UserStep typeSpeed(int atPump, const char *text);
UserStep clickStart(int atPump);
UserStep clickLaunch(int atPump);

} // namespace launchfake
