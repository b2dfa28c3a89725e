#pragma once

#include "files/filestamp.h"
#include "formats/openedsubtitle.h"
#include "rules/rowranges.h"
#include "rules/timeshift.h"

#include <QObject>
#include <QString>

#include <vector>

class DocumentRecovery;
class QFileSystemWatcher;
class QItemSelectionModel;
class SubtitleDocument;
class SubtitleTableModel;

// Everything one document window works on, without the window: the document, the
// table model and the selection over it, the time-shift scope's reference, the
// file as it is on disk (its stamp and a watch on it) and the recovery copy. The
// window and its panels act through it and hear from it by its signals; it asks
// the user nothing and never calls back into the window.
//
// The current line is always a selected one, and without a selection there is
// none.
class DocumentSession : public QObject
{
    Q_OBJECT

public:
    // |recoveryId| names the recovery copy (a fresh one for a new window).
    explicit DocumentSession(const QString &recoveryId, QObject *parent = nullptr);
    ~DocumentSession() override;

    SubtitleDocument *document() const { return m_document; }
    SubtitleTableModel *tableModel() const { return m_tableModel; }
    QItemSelectionModel *selection() const { return m_selection; }
    DocumentRecovery *recovery() const { return m_recovery; }

    // The current line (-1 for none) and the selected lines' rows, ascending.
    int currentRow() const;
    RowRanges selectedRanges() const;
    std::vector<int> selectedRows() const;
    // Makes |row| the one selected and current line; a row that is no line clears
    // the selection.
    void selectRow(int row);

    // The time-shift scope's reference: whether edited starts propagate and the
    // start they are measured from (`timeCaptureFlag`, `selectTableViewValue`).
    const TimeShift::ReferenceCapture &timeShiftReference() const { return m_reference; }
    void setTimeShiftReference(TimeShift::ReferenceCapture reference);
    void setSelectTableViewValue(const QString &value);

    // Writes the document to |path| in |format| in its save encoding. On success
    // that is the document's file, nothing is unsaved, the recovery copy is gone and
    // the file is watched again (fileSaved follows); on failure the file on disk is
    // as it was and |error| says why.
    bool save(const QString &path, SubtitleFormat format, QString *error = nullptr);
    // Makes a file that was read the document's contents, with a fresh undo
    // history, and watches it (fileOpened is the caller's to say: not every adopt
    // is an opening the user asked for). Rows the reader skipped are said through
    // statusMessage.
    void adopt(const QString &path, OpenedSubtitle opened);
    // Remembers the file as it is on disk now and watches it.
    void watchFile();
    // What changed on disk since the file was opened or saved ("" for nothing, or
    // for a document without a file), and whether it was removed meanwhile.
    QString changeOnDisk() const;
    bool fileRemovedFromDisk() const;

signals:
    void currentLineChanged(int row);
    void statusMessage(const QString &text, int ms);
    void fileSaved(const QString &path);
    void fileOpened(const QString &path);
    // Another program changed or removed the file.
    void changedOnDisk();

private:
    void keepCurrentLineSelected();
    void fileChangedOnDisk();

    SubtitleDocument *m_document;
    SubtitleTableModel *m_tableModel;
    QItemSelectionModel *m_selection;
    DocumentRecovery *m_recovery;
    TimeShift::ReferenceCapture m_reference{true, QString()};
    FileStamp m_diskStamp; // the file as opened or last saved
    QFileSystemWatcher *m_diskWatcher;
};
