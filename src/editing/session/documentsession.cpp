/*
 * Ties one document to its table model, its selection, its recovery copy and its file on disk.
 * Selection changes pass through a slot that moves the current line back onto a selected row, and
 * row changes go out as a signal. Saving and adopting a file both end by discarding the recovery
 * copy and taking a new stamp of the file. Later checks compare the disk with that stamp, while
 * the watcher only reports that something happened.
 */
#include "documentsession.h"

#include "document/documentrecovery.h"
#include "document/subtitledocument.h"
#include "table/subtitletablemodel.h"

#include "files/safefilewrite.h"
#include "formats/subtitlefile.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QItemSelectionModel>

#include <algorithm>
#include <utility>

DocumentSession::DocumentSession(const QString &recoveryId, QObject *parent)
    : QObject(parent), m_document(new SubtitleDocument(this)),
      m_tableModel(new SubtitleTableModel(m_document, this)),
      m_selection(new QItemSelectionModel(m_tableModel, this)),
      m_recovery(new DocumentRecovery(m_document, recoveryId)),
      m_diskWatcher(new QFileSystemWatcher(this))
{
    connect(m_selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                emit currentLineChanged(current.isValid() ? current.row() : -1);
            });
    connect(m_selection, &QItemSelectionModel::selectionChanged, this,
            &DocumentSession::keepCurrentLineSelected);
    connect(m_diskWatcher, &QFileSystemWatcher::fileChanged, this,
            &DocumentSession::fileChangedOnDisk);
}

// Left to QObject, the children would go in its own destructor, with no order chosen here.
DocumentSession::~DocumentSession()
{
    // Before the model they watch, and the model before the document it shows.
    delete m_selection;
    delete m_tableModel;
}

int DocumentSession::currentRow() const
{
    const QModelIndex current = m_selection->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The table selects whole rows: a range of some columns only (made by a program,
// not a click) does not count its rows as selected.
RowRanges DocumentSession::selectedRanges() const
{
    const int lastColumn = m_tableModel->columnCount() - 1;
    std::vector<RowRanges::Run> runs;
    for (const QItemSelectionRange &range : m_selection->selection()) {
        if (range.isValid() && range.left() == 0 && range.right() == lastColumn)
            runs.push_back({range.top(), range.bottom()});
    }
    return RowRanges::of(std::move(runs));
}

std::vector<int> DocumentSession::selectedRows() const
{
    return selectedRanges().rows();
}

void DocumentSession::selectRow(int row)
{
    // Clearing also drops the current index, so a row such as -1 leaves neither a selection nor a
    // current line.
    if (row < 0 || row >= m_document->lineCount()) {
        m_selection->clear();
        return;
    }
    m_selection->setCurrentIndex(m_tableModel->index(row, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Runs after each selection change. It moves the current index with NoUpdate, which leaves the
// selection alone and so does not set off this slot again.
void DocumentSession::keepCurrentLineSelected()
{
    const QModelIndex current = m_selection->currentIndex();
    if (current.isValid() && m_selection->isRowSelected(current.row()))
        return;
    const RowRanges ranges = selectedRanges();
    if (ranges.isEmpty()) {
        if (current.isValid())
            m_selection->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        return;
    }
    // The selected line nearest to where the current line was.
    const int nearest = ranges.nearestTo(current.isValid() ? current.row() : 0);
    // The column is kept, so the current cell stays in its column. An invalid index has column -1,
    // which becomes 0.
    m_selection->setCurrentIndex(m_tableModel->index(nearest, std::max(0, current.column())),
                                 QItemSelectionModel::NoUpdate);
}

void DocumentSession::setTimeShiftReference(TimeShift::ReferenceCapture reference)
{
    m_reference = std::move(reference);
}

void DocumentSession::setSelectTableViewValue(const QString &value)
{
    m_reference.selectTableViewValue = value;
}

bool DocumentSession::save(const QString &path, SubtitleFormat format, QString *error)
{
    // The text is encoded in memory before the disk is touched. If that fails, the write is never
    // tried and the encoder's error is the one reported.
    const EncodedText encoded =
        SubtitleFile::write(m_document->data(), format, m_document->file().saveEncoding);
    QString reason = encoded.error;
    // A failed write leaves the file on disk as it was and the document unsaved.
    if (!encoded.ok || !SafeFileWrite::writeFile(path, encoded.bytes, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    // The document must know its new path before watchFile(), which reads the path from it. The
    // recovery copy goes only now that the write has succeeded.
    m_document->markSaved(path, format);
    m_recovery->discard();
    watchFile();
    emit fileSaved(m_document->file().path);
    return true;
}

void DocumentSession::adopt(const QString &path, OpenedSubtitle opened)
{
    // Only the data is moved out of opened, so its format, charset name and skipped rows can still
    // be read.
    m_document->replaceContents(std::move(opened.data),
                                DocumentFile::read(path, opened.format, opened.charsetName));
    m_recovery->discard();
    watchFile();
    if (!opened.skippedRows.isEmpty())
        emit statusMessage(QStringLiteral("读取时%1：这些行无法识别。").arg(opened.skippedRows), 0);
}

void DocumentSession::watchFile()
{
    const QString path = m_document->file().path;
    // This stamp is the baseline for changeOnDisk() and fileRemovedFromDisk(), so calling this
    // accepts whatever is on disk now as known.
    m_diskStamp = FileStamp::of(path);
    // A file replaced by a rename (as every careful writer saves) is a new file:
    // the watch on the old one is gone.
    if (!m_diskWatcher->files().isEmpty())
        m_diskWatcher->removePaths(m_diskWatcher->files());
    if (m_diskStamp.exists)
        m_diskWatcher->addPath(path);
}

QString DocumentSession::changeOnDisk() const
{
    const QString path = m_document->file().path;
    if (path.isEmpty())
        return {};
    return FileStamp::of(path).changeSince(m_diskStamp);
}

bool DocumentSession::fileRemovedFromDisk() const
{
    const QString path = m_document->file().path;
    // A file that was already missing when the stamp was taken does not count as removed.
    return !path.isEmpty() && m_diskStamp.exists && !FileStamp::of(path).exists;
}

void DocumentSession::fileChangedOnDisk()
{
    const QString path = m_document->file().path;
    // A file replaced by a rename drops out of the watcher, so its path is added again to hear of
    // the next change. The stamp is left as it was, so changeOnDisk() still compares with the file
    // as opened or last saved.
    if (QFileInfo::exists(path) && !m_diskWatcher->files().contains(path))
        m_diskWatcher->addPath(path);
    emit changedOnDisk();
}
