/*
 * Turns SIGTERM and SIGHUP into an ordinary call from the event loop: onSignal() writes one byte,
 * the notifier wakes readSignal(), and that calls the handler with the number. The socket pair
 * belongs to the whole process, so one TShutdownSignals may live at a time.
 */
#include "app/ShutdownSignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int Signals[] = {SIGTERM, SIGHUP};
int g_sockets[2] = {-1, -1}; // written by the handler, read by the notifier

extern "C" void onSignal(int signal)
{
    // write() may change errno under the code that the signal interrupted, so the old value is put
    // back.
    const int saved = errno;
    const char number = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_sockets[0], &number, 1);
    errno = saved;
}

} // namespace

TShutdownSignals::TShutdownSignals(std::function<void(int)> handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler))
{
    // Without the pair m_notifier stays null, the signals keep the effect they had, and the
    // destructor finds nothing to undo.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_sockets) != 0)
        return;
    // A handler never blocks, even when signals come faster than they are read.
    ::fcntl(g_sockets[0], F_SETFL, ::fcntl(g_sockets[0], F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TShutdownSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Signals)
        ::sigaction(signal, &action, nullptr);
}

TShutdownSignals::~TShutdownSignals()
{
    if (!m_notifier)
        return;
    // The default actions come back before the sockets close, so that no later signal makes
    // onSignal() write to a closed descriptor.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : Signals)
        ::sigaction(signal, &action, nullptr);
    delete m_notifier;
    for (int &socket : g_sockets)
        ::close(std::exchange(socket, -1));
}

void TShutdownSignals::readSignal()
{
    char number = 0;
    if (::read(g_sockets[1], &number, 1) == 1 && m_handler)
        m_handler(number);
}

#else

TShutdownSignals::TShutdownSignals(std::function<void(int)> handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler))
{ }

TShutdownSignals::~TShutdownSignals() = default;

void TShutdownSignals::readSignal() { }

#endif
