#include "platform/runningcopy.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>

#include <string>

#include <windows.h>

// The claim is a named mutex in the logon session's namespace, which the
// system drops when the running copy ends, however it ends. The running copy
// answers through a message-only window of a class named after the program:
// a later start finds it, allows the running copy to take the foreground
// (which Windows grants only to a process the user just started, or one it
// passes the right to), and sends it the request.

namespace orvana {

namespace {

// A copy that has only just started answers once its event loop runs,
// after it has built its windows.
constexpr DWORD answerTimeoutMs = 5000;
constexpr DWORD retryIntervalMs = 20;
// Marks a WM_COPYDATA message as our request ("ORVA").
constexpr ULONG_PTR requestTag = 0x4F525641;
constexpr DWORD startupIdLimit = 256;

std::wstring wide(const QString &text)
{
    return text.toStdWString();
}

LRESULT CALLBACK answerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace

struct RunningCopy::Claim
{
    HANDLE mutex = nullptr;
    HWND answerWindow = nullptr;
    std::wstring windowClass;
    bool handedOver = false;
    StartRequest request;
};

namespace {

LRESULT CALLBACK answerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYDATA)
        return DefWindowProcW(window, message, wParam, lParam);
    const auto *claim =
        reinterpret_cast<const RunningCopy::Claim *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
    if (!claim || !claim->request || !data || data->dwData != requestTag ||
        data->cbData > startupIdLimit)
        return FALSE;
    const QByteArray startupId(static_cast<const char *>(data->lpData), qsizetype(data->cbData));
    // The sender waits inside SendMessage until this returns: answer first,
    // and bring the window back from the event loop.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [request = claim->request, startupId] { request(startupId); },
        Qt::QueuedConnection);
    return TRUE;
}

// Asks the copy whose answer window has this class to come to the front;
// false if none answers in time.
bool handOver(const std::wstring &windowClass)
{
    const DWORD started = GetTickCount();
    while (GetTickCount() - started < answerTimeoutMs) {
        if (HWND answerWindow =
                FindWindowExW(HWND_MESSAGE, nullptr, windowClass.c_str(), nullptr)) {
            DWORD runningProcess = 0;
            GetWindowThreadProcessId(answerWindow, &runningProcess);
            AllowSetForegroundWindow(runningProcess);
            COPYDATASTRUCT request{requestTag, 0, nullptr};
            DWORD_PTR result = FALSE;
            const DWORD left = answerTimeoutMs - (GetTickCount() - started);
            if (SendMessageTimeoutW(answerWindow, WM_COPYDATA, 0,
                                    reinterpret_cast<LPARAM>(&request),
                                    SMTO_ABORTIFHUNG | SMTO_BLOCK, left, &result) &&
                result == TRUE)
                return true;
        }
        Sleep(retryIntervalMs);
    }
    return false;
}

} // namespace

RunningCopy::RunningCopy(const char *applicationId) : m_claim(std::make_unique<Claim>())
{
    const QString name = QString::fromUtf8(applicationId);
    m_claim->windowClass = wide(name + QStringLiteral(".RunningCopy"));
    // Local\: one claim per logon session, so two users never meet.
    const std::wstring mutexName =
        wide(QStringLiteral("Local\\") + name + QStringLiteral(".RunningCopy"));
    m_claim->mutex = CreateMutexW(nullptr, FALSE, mutexName.c_str());
    if (!m_claim->mutex || GetLastError() != ERROR_ALREADY_EXISTS)
        return;
    CloseHandle(m_claim->mutex);
    m_claim->mutex = nullptr;
    m_claim->handedOver = handOver(m_claim->windowClass);
}

RunningCopy::~RunningCopy()
{
    if (m_claim->answerWindow)
        DestroyWindow(m_claim->answerWindow);
    if (m_claim->mutex)
        CloseHandle(m_claim->mutex);
}

bool RunningCopy::handedOver() const
{
    return m_claim->handedOver;
}

void RunningCopy::answerLaterStarts(StartRequest request)
{
    if (!m_claim->mutex || m_claim->answerWindow)
        return;
    m_claim->request = std::move(request);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = answerWindowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = m_claim->windowClass.c_str();
    if (!RegisterClassExW(&windowClass))
        return;
    m_claim->answerWindow = CreateWindowExW(0, m_claim->windowClass.c_str(), L"", 0, 0, 0, 0, 0,
                                            HWND_MESSAGE, nullptr, instance, nullptr);
    if (m_claim->answerWindow)
        SetWindowLongPtrW(m_claim->answerWindow, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(m_claim.get()));
}

} // namespace orvana
