/*
 * Carries a termination signal out of its handler, where few calls are allowed, into the main loop
 * by way of a socket pair. The constructor opens the pair before it installs the handlers. From
 * then on the notifier wakes readSignal(), which emits received() once per byte.
 */
#include "terminationsignals.h"

#include <QList>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1}; // the handler writes into [0], the main loop reads [1]

void writeSignalNumber(int signalNumber)
{
    // write() may change errno, which the code the signal interrupted may be about to read.
    const int savedErrno = errno;
    const char byte = char(signalNumber);
    (void)::write(signalPipe[0], &byte, 1);
    errno = savedErrno;
}

void setHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    for (const int signalNumber : handledSignals())
        setHandler(signalNumber, writeSignalNumber);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    // The handlers go before the descriptors, so that a late signal can't write into a closed one.
    for (const int signalNumber : handledSignals())
        setHandler(signalNumber, SIG_DFL);
    delete m_notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

QList<int> TerminationSignals::handledSignals()
{
    return {SIGTERM, SIGHUP, SIGINT};
}

void TerminationSignals::readSignal()
{
    char byte = 0;
    // The sockets don't block, so the loop ends once the waiting bytes are drained.
    while (::read(signalPipe[1], &byte, 1) == 1)
        emit received(int(byte));
}
