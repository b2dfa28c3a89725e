#pragma once

#include "document/subtitledocument.h"
#include "formats/openedsubtitle.h"
#include "formats/outputencoding.h"
#include "rules/rowranges.h"
#include "window/dragdroptableview.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class Document;
}
class DocumentRecovery;
class ChineseMenu;
class DocumentSession;
class LineActions;
class DocumentMedia;
class PopoverEditors;
class QFileSystemWatcher;
class QGroupBox;
class QLineEdit;
class QTableView;
class QToolButton;
class SearchBox;
class SubtitleTableModel;
class TableColumnChooser;
struct RecoverySnapshot;
class TimeShiftPanel;

// One open subtitle file, or one new untitled subtitle, with its window.
// The lines, styles, header values, undo history and the facts about the file
// live in a SubtitleDocument; this class reads the file into it, shows it, and
// writes it back when saved. The time-shift panel, the popover editors and the
// search box are collaborators that own their controls' behaviour; the slots
// named after the behaviour forward to them.
class Document : public QMainWindow, public DragDropTableView::Delegate
{
    Q_OBJECT

public:
    explicit Document(QWidget *parent = nullptr);
    ~Document() override;

    // Sets up a new untitled document: the default style, UTF-8.
    void windowControllerDidLoadNib();
    // The file's bytes in |format| and the document's save encoding.
    EncodedText encodedAs(SubtitleFormat format) const;
    // Opens a dropped file as this window's file, after offering to save unsaved
    // changes; a file that cannot be opened leaves the window as it was. A video
    // or a sound opens in the media panel instead, and the lines stay as they are.
    void acceptFilenameDrag(const QString &path) override;

    // Brings a document back from a recovery copy, which it keeps writing to; the
    // restored document counts as edited.
    void restoreFrom(const RecoverySnapshot &snapshot, const QString &recoveryId);

    // Writes the recovery copy at once, with the text being typed; false when it
    // could not be written.
    bool writeRecoveryCopy();
    // Closes the window without asking; its recovery copy stays for the next start.
    void closeKeepingRecoveryCopy();

    // Opens |path| into this document without asking anything; on failure the
    // document is left as it was and |error| says why.
    bool openFile(const QString &path, QString *error = nullptr);
    // Makes a file that was read this window's file: its lines, styles, header,
    // path, format and character sets, with a fresh undo history.
    void adoptFile(const QString &path, OpenedSubtitle opened);
    bool saveToPath(const QString &path, SubtitleFormat format);
    // Remembers the file as it is on disk now and watches it: 保存 asks before it
    // overwrites a change made outside, and a change while nothing is unsaved
    // offers to reload. Called once the file is opened or saved.
    void watchFile();

    DocumentSession *session() const { return m_session; }
    SubtitleDocument *subtitles() const { return m_subtitles; }
    SubtitleTableModel *tableModel() const { return m_tableModel; }
    Ui::Document *ui() const { return m_ui.get(); }
    DragDropTableView *tableView() const;
    // The player's playhead while a video or a sound is open in it.
    std::optional<qint64> playhead() const;

    QString filePath() const { return m_subtitles->file().path; }
    QString displayName() const { return m_subtitles->file().displayName(); }
    bool isEdited() const { return m_subtitles->isEdited(); }
    // Marks a change that has no undo step (styles, header values) as unsaved.
    void markEdited() { m_subtitles->markEdited(); }

    // The time-shift state: the reference start time the start field captured
    // before an edit, and whether the chosen scope propagates edited starts.
    QString selectTableViewValue() const;
    bool timeCaptureFlag() const;

    // The selected lines as runs of rows (as many as the table's selection has
    // ranges, however many lines), their rows ascending, and the current line (-1
    // for none), which is always a selected one (documentselection.cpp).
    RowRanges selectedRanges() const;
    std::vector<int> selectedRows() const;
    int currentRow() const;
    void selectRow(int row);
    // Shows the current line in the text box and the time fields.
    void showCurrentLine();

public slots:
    void addSubtitle();
    void remove();
    bool save();
    bool saveAs();
    // Makes the selected lines comments, or lines again when every one of them is
    // a comment (设为注释/取消注释, Ctrl+/). One undo step.
    void toggleComments();
    // Reads the file again in a character set the user picks, after asking whether
    // unsaved changes may go (documentreopen.cpp). Like a fresh open: the undo
    // history starts anew.
    void reopenInOtherCharset();

    // Time shifting and search
    // Each takes the control that sent it; without one, the window's own control.
    void doSelectmatix(QGroupBox *matrix = nullptr);
    void doTimeJia(QWidget *segments = nullptr);
    void doTimeJian(QObject *sender = nullptr);
    void changTextFromTime(QLineEdit *field = nullptr);
    void doSearchSubtitle(QLineEdit *field = nullptr);
    // A time typed for a line, in a time field or a table cell (column: start or
    // end). A start moves the rest of the scope with it; a time that would make the
    // line end before it starts is refused. One undo step.
    void applyTypedTime(int row, int column, const QString &time);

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
    void quitRequested();
    void fileSaved(const QString &path);
    void fileOpened(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The window's fit to its screen and font, and its Tab order (documentlayout.cpp).
    void scrollControlsOnSmallScreens();
    void setUpTable();
    // The panels and their place in the window (documentpanels.cpp).
    void addPanels();
    void addCheckPanel(ChineseMenu *chinese);
    void addLineActions();
    // The start and end columns show a whole time in the table's font.
    void fitTimeColumns();
    void keepRowsInSight(QTableView *table);
    void setUpMenus();
    void setUpUndoActions();
    void setUpLineMenuActions();
    void setUpReopenAction();
    bool mayDropChangesToReopen();
    void setUpEditors();
    // Tab goes table, 开始, 结束, text box, search.
    void setUpTabOrder();
    void refreshStyles();
    void refreshTitle();
    void refreshFile();
    void refreshLineActions();
    void setUpRowActions();
    bool maybeSave();
    void closeCellEditor();

    // The file changed outside (documentdiskwatch.cpp)
    enum class DiskChangeChoice { Overwrite, SaveAs, Cancel };
    void tellFileWrittenAgain();
    DiskChangeChoice askAboutChangeOnDisk(const QString &change);
    void fileChangedOnDisk();
    void offerReload(const QString &change);
    void reloadFromDisk();
    void fillRecentMenu();

    std::unique_ptr<Ui::Document> m_ui;
    DocumentSession *m_session;
    SubtitleDocument *m_subtitles;
    SubtitleTableModel *m_tableModel;
    QAction *m_removeLinesAction = nullptr;
    QAction *m_showFolderAction = nullptr;
    QAction *m_toggleCommentAction = nullptr;
    QAction *m_reopenAction = nullptr;
    QToolButton *m_charsetGuessButton = nullptr; // beside 字符集 when detection guessed
    TableColumnChooser *m_columns = nullptr;
    DocumentRecovery *m_recovery;
    bool m_askingAboutDisk = false;
    bool m_keepRecoveryOnClose = false;

    // Declared after m_ui: they go first, before the controls they are wired to.
    std::unique_ptr<TimeShiftPanel> m_timeShift;
    std::unique_ptr<PopoverEditors> m_popovers;
    SearchBox *m_search; // owned by the search field
    std::unique_ptr<LineActions> m_lineActions;
    DocumentMedia *m_media; // a child of the window
};
