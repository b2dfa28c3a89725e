#include "documentrecovery.h"

#include "files/recoverystore.h"
#include "formats/hugepages.h"
#include "formats/subtitlefile.h"
#include "subtitledocument.h"

#include <QPromise>
#include <QThreadPool>
#include <QUndoStack>

namespace {

// The snapshot with lines of its own, copied on the calling thread: the window's
// next edit then finds the document's lines unshared and changes them in place,
// where it would otherwise copy them all.
RecoverySnapshot withOwnLines(RecoverySnapshot snapshot)
{
    LineList own;
    own.reserve(snapshot.data.array.size());
    adviseHugePages(own.constData(), size_t(own.capacity()) * sizeof(SubtitleModel));
    own.append(std::as_const(snapshot.data.array).begin(),
               std::as_const(snapshot.data.array).end());
    snapshot.data.array = std::move(own);
    return snapshot;
}

} // namespace

DocumentRecovery::DocumentRecovery(SubtitleDocument *document, const QString &id)
    : QObject(document), m_document(document), m_id(id)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs());
    connect(&m_timer, &QTimer::timeout, this, &DocumentRecovery::writeWhenDue);
    connect(&m_writing, &QFutureWatcherBase::finished, this,
            &DocumentRecovery::backgroundWriteFinished);
    connect(document->undoStack(), &QUndoStack::indexChanged, this,
            &DocumentRecovery::documentChanged);
    connect(document, &SubtitleDocument::editedWithoutUndo, this,
            &DocumentRecovery::documentChanged);
    RecoveryStore::attach(id); // a restored copy is this document's from now on
}

int DocumentRecovery::delayMs()
{
    bool ok = false;
    const int configured = qEnvironmentVariableIntValue("CUELINE_RECOVERY_DELAY_MS", &ok);
    // An unset, non-numeric or negative value gives 30000; 0 is accepted and writes as soon as the
    // event loop runs again.
    return ok && configured >= 0 ? configured : 30000;
}

RecoverySnapshot DocumentRecovery::snapshotOf(const SubtitleDocument &document)
{
    const DocumentFile &file = document.file();
    return {file.path,
            SubtitleFile::typeNameOf(file.format),
            file.displayName(),
            file.charsetName,
            int(file.saveEncoding),
            document.data()};
}

void DocumentRecovery::restore(SubtitleDocument *document, const RecoverySnapshot &snapshot)
{
    DocumentFile file;
    file.path = snapshot.filePath;
    file.format = SubtitleFile::formatOfTypeName(snapshot.fileTypeStr);
    file.charsetName = snapshot.textEncodingStr;
    file.saveEncoding = outputEncodingAt(snapshot.encodingPosition);
    if (snapshot.filePath.isEmpty())
        file.untitledName = snapshot.displayName;
    SubtitleData data = snapshot.data;
    // A copy keeps the file type, not how the texts mark up: an SRT file's are SRT's.
    if (file.format == SubtitleFormat::Srt)
        data.textMarkup = TextMarkup::Srt;
    else if (file.format == SubtitleFormat::WebVtt)
        data.textMarkup = TextMarkup::WebVtt;
    document->replaceContents(std::move(data), std::move(file));
    document->markEdited();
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
    removeCopy();
    emit copyUpToDate();
}

void DocumentRecovery::removeCopy()
{
    m_latestTicket = m_order->nextTicket();
    m_order->land(m_latestTicket, [this] { RecoveryStore::remove(m_id); });
}

void DocumentRecovery::takeOver(const QString &id)
{
    discard();
    m_id = id;
    RecoveryStore::attach(id);
}

bool DocumentRecovery::writeNow()
{
    m_timer.stop();
    if (!m_document->isEdited()) {
        removeCopy();
        emit copyUpToDate();
        return true;
    }
    QString reason;
    bool written = RecoveryStore::claimForWriting(m_id, &reason);
    if (written) {
        m_latestTicket = m_order->nextTicket();
        written =
            RecoveryStore::writeClaimed(m_id, snapshotOf(*m_document), *m_order, m_latestTicket,
                                        &reason) == RecoveryStore::WriteOutcome::Written;
    }
    if (!written) {
        emit copyFailed(reason);
        return false;
    }
    emit copyUpToDate();
    return true;
}

void DocumentRecovery::writeWhenDue()
{
    m_timer.stop();
    if (isWriting()) {
        m_dueAgain = true;
        return;
    }
    if (!m_document->isEdited()) {
        removeCopy();
        emit copyUpToDate();
        return;
    }
    QString reason;
    if (!RecoveryStore::claimForWriting(m_id, &reason)) {
        emit copyFailed(reason);
        return;
    }
    m_latestTicket = m_writingTicket = m_order->nextTicket();
    m_waitingForResult = true;
    auto promise = std::make_shared<QPromise<BackgroundResult>>();
    m_writing.setFuture(promise->future());
    // The snapshot shares the document's lines: taking it costs next to nothing.
    QThreadPool::globalInstance()->start([promise, order = m_order, ticket = m_writingTicket,
                                          id = m_id, snapshot = snapshotOf(*m_document)]() mutable {
        promise->start();
        const RecoverySnapshot own = withOwnLines(std::move(snapshot));
        BackgroundResult result;
        result.outcome = RecoveryStore::writeClaimed(id, own, *order, ticket, &result.error);
        promise->addResult(std::move(result));
        promise->finish();
    });
}

void DocumentRecovery::backgroundWriteFinished()
{
    m_waitingForResult = false;
    const BackgroundResult result = m_writing.result();
    // A later write or removal has said how things stand already.
    if (m_writingTicket == m_latestTicket) {
        if (result.outcome == RecoveryStore::WriteOutcome::Failed)
            emit copyFailed(result.error);
        else if (result.outcome == RecoveryStore::WriteOutcome::Written)
            emit copyUpToDate();
    }
    if (std::exchange(m_dueAgain, false))
        writeWhenDue();
}
