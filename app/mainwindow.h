#pragma once

#include "launch/launchcontrols.h"
#include "launch/launchdemo.h"
#include "controls/controlset.h"
#include "platform/eventpump.h"

#include <QMainWindow>

class QAction;
class QLineEdit;
class QPushButton;

namespace orvana {

struct Edition;
class Label;
class PictureBox;
class ProgramWindows;

// The main window, `orvana`: the demonstration texts, the photograph, the
// typing box, the rocket launch demo, the Info menu and Quit.
//
// Its handlers are short sequences of changes to its named controls and calls
// on the other windows by name; it holds no state of its own beyond the
// controls. The launch demo's logic lives in LaunchDemo, which reaches the
// controls through the LaunchControls operations this window implements.
class MainWindow : public QMainWindow, private LaunchControls
{
    Q_OBJECT

public:
    MainWindow(ProgramWindows &windows, const Edition &edition, EventPump pump);
    ~MainWindow() override;

    // The start-up sequence, run before the window is first shown: creates
    // the secondary windows hidden.
    void load();

    // Shows the window maximised with the focus on the first control.
    void showAtStart();

    // The program was started again while it runs: the window comes back to
    // the user as it was.
    void startedAgain(const QByteArray &startupId);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenu(const Edition &edition);
    void connectHandlers();

    void versionClicked();
    void howToGetClicked();
    [[noreturn]] void quitClicked();

    // LaunchControls
    float rocketTop() const override;
    void setRocketTop(float twips) override;
    std::string speedText() const override;
    void setSpeedText(std::string_view text) override;
    void showSpeedBox() override;
    void focusSpeedBox() override;
    void setLaunchEnabled(bool enabled) override;
    void showPrompt() override;
    bool processPendingEvents() override;

    ProgramWindows &m_windows;
    EventPump m_pump;
    QRect m_restoredClient;
    QWidget *m_clientArea;
    ControlSet m_controls;

    QPushButton *m_cmdStart = nullptr;
    QPushButton *m_cmdLaunch = nullptr;
    QPushButton *m_cmdQuit = nullptr;
    QLineEdit *m_txtSpeed = nullptr;
    Label *m_lblPrompt = nullptr;
    PictureBox *m_imgRocket = nullptr;
    QAction *m_version = nullptr;
    QAction *m_howToGet = nullptr;

    LaunchDemo m_launch{*this};
};

} // namespace orvana
