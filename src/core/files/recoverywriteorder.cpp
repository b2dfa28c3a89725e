/*
 * Compares a ticket with the last one landed and runs |apply| under the same lock, so nothing
 * slips between.
 */
#include "recoverywriteorder.h"

bool RecoveryWriteOrder::land(quint64 ticket, const std::function<void()> &apply)
{
    const std::lock_guard lock(m_mutex);
    if (ticket < m_landed)
        return false;
    m_landed = ticket;
    apply();
    return true;
}

bool RecoveryWriteOrder::isOutdated(quint64 ticket)
{
    const std::lock_guard lock(m_mutex);
    return ticket < m_landed;
}
