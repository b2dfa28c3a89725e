#pragma once

#include <QtGlobal>

#include <functional>
#include <mutex>

// Keeps the writes and removals of one recovery copy in the order they were asked
// for, whichever thread carries them out: each takes a ticket when it is asked for,
// and one that comes to land after a later ticket has landed is dropped. An older
// copy so never replaces a newer one, nor brings back one given up.
class RecoveryWriteOrder
{
public:
    // Only the thread that asks for writes and removals takes tickets.
    quint64 nextTicket() { return ++m_issued; }

    // Runs |apply| (the commit of a write, or a removal) unless a later ticket has
    // landed already; false, without running it, when |ticket| is outdated.
    bool land(quint64 ticket, const std::function<void()> &apply);
    // Whether a later ticket has landed: the work for |ticket| can stop.
    bool isOutdated(quint64 ticket);

private:
    std::mutex m_mutex;
    quint64 m_issued = 0;
    quint64 m_landed = 0;
};
