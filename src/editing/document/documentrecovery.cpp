#include "documentrecovery.h"

#include "files/recoverystore.h"
#include "formats/subtitlefile.h"
#include "subtitledocument.h"

#include <QUndoStack>

DocumentRecovery::DocumentRecovery(SubtitleDocument *document, const QString &id)
    : QObject(document), m_document(document), m_id(id)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs());
    connect(&m_timer, &QTimer::timeout, this, &DocumentRecovery::writeNow);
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
    return ok && configured >= 0 ? configured : 30000;
}

RecoverySnapshot DocumentRecovery::snapshotOf(const SubtitleDocument &document)
{
    const DocumentFile &file = document.file();
    return {file.path,
            file.format == SubtitleFormat::Srt ? SubtitleFile::srtTypeName()
                                               : SubtitleFile::assTypeName(),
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
    RecoveryStore::remove(m_id);
    emit copyUpToDate();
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
        RecoveryStore::remove(m_id);
        emit copyUpToDate();
        return true;
    }
    QString reason;
    if (!RecoveryStore::write(m_id, snapshotOf(*m_document), &reason)) {
        emit copyFailed(reason);
        return false;
    }
    emit copyUpToDate();
    return true;
}
