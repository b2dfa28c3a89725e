#pragma once

#include "app/filestamp.h"
#include "editing/searchstepping.h"
#include "editing/subtitledocument.h"
#include "formats/outputencoding.h"
#include "window/dragdroptableview.h"
#include "window/testextfield.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>

namespace Ui {
class Document;
}
class CurrentEffectController;
class DocumentRecovery;
class Popover;
class QFileSystemWatcher;
class QGroupBox;
class QLineEdit;
class SubtitleTableModel;
struct RecoverySnapshot;
class ScriptInfoController;
class scroolEffectControl;

// One open subtitle file, or one new untitled subtitle, with its window.
// The lines, styles, header values and undo history live in a SubtitleDocument;
// this class reads the file into it, shows it, and writes it back when saved.
class Document : public QMainWindow,
                 public DragDropTableView::Delegate,
                 public TesTextField::Delegate
{
    Q_OBJECT

public:
    explicit Document(QWidget *parent = nullptr);
    ~Document() override;

    static QString windowNibName() { return QStringLiteral("Document"); }

    // Keeps the bytes and the type name of the file the document is opened from;
    // nothing is parsed until the window is ready.
    void readFromData(const QByteArray &bytes, const QString &typeName);
    // Parses the kept bytes once, shows the lines and styles, and adds the default
    // style unless the document is an ASS document.
    void windowControllerDidLoadNib();
    // The file's bytes in the given type and the encoding chosen in the window.
    EncodedText dataOfType(const QString &typeName) const;
    // Replaces the lines with those of a dropped file (the styles are appended).
    void acceptFilenameDrag(const QString &path) override;

    // What a recovery copy holds, and bringing a document back from one; the
    // restored document counts as edited.
    RecoverySnapshot recoverySnapshot() const;
    void restoreFrom(const RecoverySnapshot &snapshot, const QString &recoveryId);

    // Opens |path| into this (new) document: reads it and loads the window.
    bool openFile(const QString &path, QString *error = nullptr);
    bool saveToPath(const QString &path, const QString &typeName);
    // Remembers the file as it is on disk now and watches it: 保存 asks before it
    // overwrites a change made outside, and a change while nothing is unsaved
    // offers to reload. Called once the file is opened or saved.
    void watchFile();

    SubtitleDocument *subtitles() const { return m_subtitles; }
    SubtitleTableModel *tableModel() const { return m_tableModel; }
    Ui::Document *ui() const { return m_ui.get(); }
    DragDropTableView *tableView() const;

    QString filePath() const { return m_filePath; }
    QString fileTypeStr() const { return m_fileTypeStr; }
    QString textEncodingStr() const { return m_textEncodingStr; }
    QString displayName() const;
    bool isEdited() const;
    // Marks a change that has no undo step (styles, header values) as unsaved.
    void markEdited();

    // The reference start time captured by a time entry field before an edit.
    QString selectTableViewValue() const { return m_selectTableViewValue; }
    void setSelectTableViewValue(const QString &value) override { m_selectTableViewValue = value; }

    // Rows of the selected lines, ascending, and the current line (-1 for none).
    std::vector<int> selectedRows() const;
    int currentRow() const;
    void selectRow(int row);

public slots:
    void addSubtitle();
    void remove();
    // Commits any edit in progress in the window and starts a new undo step.
    bool endEditing();
    bool save();
    bool saveAs();

    // Time shifting and search
    // Each takes the control that sent it; without one, the window's own control.
    void doSelectmatix(QGroupBox *matrix = nullptr);
    void doTimeJia(QWidget *segments = nullptr);
    void doTimeJian(QObject *sender = nullptr);
    void changTextFromTime(QLineEdit *field = nullptr);
    void doSearchSubtitle(QLineEdit *field = nullptr);

    // Style editor
    void activeEffectEdit();

    // Popover editors and help
    // Each editor opens above the control that was used (the window's button of
    // the same name when none is given) and is written back when it closes.
    void activeScriptInfo(QWidget *sender = nullptr);
    void activeCurrent(QWidget *sender = nullptr);
    void activeScrollEffect(QWidget *sender = nullptr);
    void popoverWillClose();
    void showHelp(QWidget *sender = nullptr);

signals:
    void newDocumentRequested();
    void openRequested();
    void openFileRequested(const QString &path);
    void batchToolRequested();
    void helpRequested();
    void quitRequested();
    void fileSaved(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setUpTable();
    void setUpMenus();
    void setUpEditors();
    void setUpTimeShift();
    void readInto(const QByteArray &bytes, bool srt);
    void refreshStyles();
    void refreshTitle();
    void showCurrentLine();
    void commitLineText();
    void chooseEncodingFor(const QString &charsetName);
    bool maybeSave();

    // The file changed outside (documentdiskwatch.cpp)
    enum class DiskChangeChoice { Overwrite, SaveAs, Cancel };
    QString changeOnDisk() const;
    DiskChangeChoice askAboutChangeOnDisk(const QString &change);
    void fileChangedOnDisk();
    void offerReload(const QString &change);
    void reloadFromDisk();
    void fillRecentMenu();

    std::unique_ptr<Ui::Document> m_ui;
    SubtitleDocument *m_subtitles;
    SubtitleTableModel *m_tableModel;
    QByteArray m_dataReadFile;
    QString m_fileTypeStr;
    QString m_textEncodingStr;
    QString m_filePath;
    QString m_displayName;
    QString m_selectTableViewValue;
    bool m_editedWithoutUndo = false;
    DocumentRecovery *m_recovery;
    int m_textRow = -1;
    SearchStepping m_searchStepping;
    FileStamp m_diskStamp; // the file as opened or last saved
    QFileSystemWatcher *m_diskWatcher = nullptr;
    bool m_askingAboutDisk = false;

    // Popover editors and help
    void setUpPopovers();
    void createPopover();
    void createEffectPopover();
    void storeScriptInfoEdits();
    void storeLineEffect();
    void storeScrollEffect();
    unsigned psp = 0;         // the kind opened last: 0 Script Info, 1 line effect, 2 scroll effect
    int scrollEffectNum = -1; // the line whose effect the scroll effect panel edits
    QPointer<ScriptInfoController> scriptInfoView;
    QPointer<Popover> scriptInfoPopover;
    QPointer<CurrentEffectController> currentEffectView;
    QPointer<Popover> currentEffectPopover;
    QPointer<scroolEffectControl> scrollEfectViews; // owned by its own popover
};
