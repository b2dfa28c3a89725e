#include "documentrecovery.h"

#include "document.h"
#include "files/recoverystore.h"

DocumentRecovery::DocumentRecovery(Document *document, const QString &id)
    : QObject(document), m_document(document), m_id(id)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs());
    connect(&m_timer, &QTimer::timeout, this, &DocumentRecovery::writeNow);
    RecoveryStore::attach(id); // a restored copy is this document's from now on
}

int DocumentRecovery::delayMs()
{
    bool ok = false;
    const int configured = qEnvironmentVariableIntValue("CUELINE_RECOVERY_DELAY_MS", &ok);
    return ok && configured >= 0 ? configured : 30000;
}

void DocumentRecovery::documentChanged()
{
    // Counted from the first change not yet in a copy: later changes do not put the
    // copy off, or steady typing would never get one.
    if (!m_timer.isActive())
        m_timer.start();
}

void DocumentRecovery::discard()
{
    m_timer.stop();
    RecoveryStore::remove(m_id);
}

void DocumentRecovery::writeNow()
{
    if (m_document->isEdited())
        RecoveryStore::write(m_id, m_document->recoverySnapshot());
    else
        RecoveryStore::remove(m_id);
}
