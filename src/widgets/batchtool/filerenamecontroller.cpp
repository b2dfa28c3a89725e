/*
 * Runs the batch tool's window: a list of files and the operations that work through it. Dropped
 * paths and the folder picked in the dialog both pass through acceptFilenames(), which makes
 * entries of them, sorts out repeats and appends the rest to the model. Renaming, UTF-8 export,
 * script conversion and subtitle export each hand a callable to runOperation(), which locks the
 * window's content, shows the progress and ends with a summary. The callable runs to its end
 * within that call, and showProgress() lets the window repaint meanwhile.
 */
#include "filerenamecontroller.h"

#include "batch/batchrename.h"
#include "batch/entrylist.h"
#include "batch/folderwalk.h"
#include "batch/outputfolder.h"
#include "batch/scriptconversion.h"
#include "batch/subtitleexport.h"
#include "batch/utf8export.h"
#include "batchfilelistmodel.h"
#include "exportsubtitlesheet.h"
#include "ui_ExportSubtitleSheet.h"
#include "ui_fileRenameController.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

namespace {

// Has to follow the order of the combo box's items: if the numbering item moved,
// showRenameFields() would enable the number fields for another mode.
constexpr int numberMode = 2;          // position of the numbering item in popupRenameFile
constexpr qint64 repaintInterval = 40; // milliseconds between repaints of the progress

QString chooseFolderWithDialog(QWidget *parent)
{
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("选择要导入的文件夹"));
}

QPointer<fileRenameController> &sharedWindow()
{
    // The QPointer turns null when the window is deleted, whoever deletes it, and shared() then
    // makes a new one.
    static QPointer<fileRenameController> window;
    return window;
}

// Runs when the application object goes, while widgets may still be deleted.
void deleteSharedWindow()
{
    // shared() registers this routine for each window it makes, so it can run more than once; a
    // later run finds a null pointer, and deleting that does nothing.
    delete sharedWindow().data();
}

} // namespace

fileRenameController::fileRenameController(QWidget *parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::fileRenameController>()),
      m_array_controller(new BatchFileListModel(this)), m_chooseFolder(chooseFolderWithDialog),
      m_converterPath(ScriptConversion::converterPath())
{
    m_ui->setupUi(this);
    m_ui->tableView->setModel(m_array_controller);
    m_ui->tableView->setDropDelegate(this);
    m_ui->tableView->horizontalHeader()->setSectionResizeMode(BatchFileListModel::FolderColumn,
                                                              QHeaderView::Stretch);
    // New and changed rows refit the name and suffix columns to their contents; the folder column
    // stretches over the width that is left.
    connect(m_array_controller, &QAbstractItemModel::rowsInserted, this,
            &fileRenameController::fitColumnsToContents);
    connect(m_array_controller, &QAbstractItemModel::dataChanged, this,
            &fileRenameController::fitColumnsToContents);
    m_ui->listProblems->hide();
    m_ui->labelOutputFolder->setText(QStringLiteral("结果写入：%1").arg(OutputFolder::path()));

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setMaximumWidth(240);
    m_progressCount = new QLabel(this);
    m_progressCount->setObjectName(QStringLiteral("progressCount"));
    statusBar()->addPermanentWidget(m_progressCount);
    statusBar()->addPermanentWidget(m_progressBar);
    m_progressBar->hide();
    m_progressCount->hide();

    connect(m_ui->buttonImport, &QPushButton::clicked, this, &fileRenameController::importFiles);
    connect(m_ui->buttonRemove, &QPushButton::clicked, this, &fileRenameController::removeData);
    connect(m_ui->buttonRename, &QPushButton::clicked, this, &fileRenameController::renameFiles);
    connect(m_ui->buttonExportUTF8, &QPushButton::clicked, this, &fileRenameController::exportUTF8);
    connect(m_ui->buttonConvertChinese, &QPushButton::clicked, this,
            &fileRenameController::convertToSimplified);
    connect(m_ui->buttonExportSubtitle, &QPushButton::clicked, this,
            &fileRenameController::exportSubtitleUTF8);
    connect(m_ui->popupRenameFile, &QComboBox::currentIndexChanged, this,
            &fileRenameController::showRenameFields);
    // currentIndexChanged reports later changes only, so the item selected at the start is dealt
    // with here.
    showRenameFields();
}

// Defined here, where Ui::fileRenameController is a complete type, as the unique_ptr needs that to
// delete it.
fileRenameController::~fileRenameController() = default;

fileRenameController *fileRenameController::shared()
{
    QPointer<fileRenameController> &window = sharedWindow();
    if (!window) {
        window = new fileRenameController;
        qAddPostRoutine(deleteSharedWindow);
    }
    return window;
}

fileRenameController *fileRenameController::showShared()
{
    fileRenameController *window = shared();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

const QList<KeyValueTools> &fileRenameController::array() const
{
    return m_array_controller->array();
}

void fileRenameController::acceptFilenameTools(const QString &path)
{
    acceptFilenames({path});
}

void fileRenameController::acceptFilenames(const QStringList &paths)
{
    BatchSummary summary;
    summary.action = QStringLiteral("已加入");
    QList<KeyValueTools> entries;
    for (const QString &path : paths) {
        // Whatever isn't a folder is entered as a file, a path that doesn't exist included. A
        // folder is replaced by the entries found in it, and names in it that can't be decoded go
        // into the summary as skipped.
        if (!QFileInfo(path).isDir()) {
            entries.append(KeyValueTools::fromPath(path, OutputFolder::path()));
            continue;
        }
        QStringList undecodable;
        entries.append(FolderWalk::importFolder(path, OutputFolder::path(), &undecodable));
        for (const QString &name : undecodable)
            summary.skip(name, FolderWalk::undecodableReason());
    }
    QList<KeyValueTools> repeated;
    entries = EntryList::newEntries(array(), entries, &repeated);
    for (const KeyValueTools &entry : repeated)
        summary.skip(entry.intURL, QStringLiteral("已在列表中"));
    // Counted after the repeats are taken out: of five files with two already in the list, done is
    // 3 and the other two are shown as skipped.
    summary.done = entries.size();
    m_array_controller->append(entries);
    showSummary(summary);
}

void fileRenameController::importFiles()
{
    const QString root = m_chooseFolder(this);
    // The dialog returns an empty string when it is cancelled, and the list then stays as it is.
    if (!root.isEmpty())
        acceptFilenames({root});
}

void fileRenameController::removeData()
{
    QList<int> rows;
    // There is one index per selected cell, so a row selected across its three columns is named
    // three times; removeEntries() ignores the repeats.
    for (const QModelIndex &index : m_ui->tableView->selectionModel()->selectedIndexes())
        rows.append(index.row());
    m_array_controller->removeEntries(rows);
}

void fileRenameController::renameFiles()
{
    const BatchRename::Request request{BatchRename::modeAt(m_ui->popupRenameFile->currentIndex()),
                                       m_ui->textFileName->text(), m_ui->boxNumbers->currentText(),
                                       m_ui->textFileSuffixName->text()};
    // array() refers to the model's own list, which the operation reads while it runs. The new
    // entries are therefore gathered here and put into the model after the run.
    QList<KeyValueTools> renamed;
    runOperation([&](const BatchProgress &progress) {
        return BatchRename::renameFiles(array(), request, progress, &renamed);
    });
    m_array_controller->update(renamed);
}

void fileRenameController::exportUTF8()
{
    runOperation([&](const BatchProgress &progress) {
        return Utf8Export::exportUTF8(array(), OutputFolder::path(), progress);
    });
}

void fileRenameController::convertToSimplified()
{
    const auto target = ScriptConversion::targetAt(m_ui->popupChineseTarget->currentIndex());
    runOperation([&](const BatchProgress &progress) {
        return ScriptConversion::convertAndWait(array(), target, OutputFolder::path(),
                                                m_converterPath, progress);
    });
}

void fileRenameController::exportSubtitleUTF8()
{
    // The sheet is made and connected once, then reused. Connecting it at every opening would
    // start the conversion several times for one click.
    if (!m_windowOption) {
        m_windowOption = new ExportSubtitleSheet(this);
        connect(m_windowOption->ui()->buttonExport, &QPushButton::clicked, this,
                &fileRenameController::doExportSub);
        connect(m_windowOption->ui()->buttonCancel, &QPushButton::clicked, this,
                &fileRenameController::closeWindows);
    }
    // open() returns at once; the conversion starts later, from doExportSub(), when the sheet's
    // export button is clicked.
    m_windowOption->open();
}

void fileRenameController::doExportSub()
{
    if (!m_windowOption)
        return;
    const auto target = SubtitleExport::targetAt(m_windowOption->selectItem());
    const QString header = m_windowOption->header();
    // runOperation() disables the central widget, but the sheet is a window of its own and has to
    // be locked separately, or its buttons would stay enabled during the run.
    m_windowOption->setEnabled(false);
    runOperation([&](const BatchProgress &progress) {
        return SubtitleExport::startExportSubtitle(array(), target, header, OutputFolder::path(),
                                                   progress);
    });
    m_windowOption->setEnabled(true);
    m_windowOption->accept();
}

void fileRenameController::closeWindows()
{
    if (!m_windowOption)
        return;
    m_windowOption->reject();
}

// The number and its suffix only matter when numbering.
void fileRenameController::showRenameFields()
{
    const bool numbering = m_ui->popupRenameFile->currentIndex() == numberMode;
    m_ui->boxNumbers->setEnabled(numbering);
    m_ui->textFileSuffixName->setEnabled(numbering);
}

void fileRenameController::runOperation(
    const std::function<BatchSummary(const BatchProgress &)> &operation)
{
    // Events are processed during the run, so the buttons and the list are locked to keep a second
    // operation from starting inside the first.
    centralWidget()->setEnabled(false);
    statusBar()->clearMessage();
    m_ui->listProblems->clear();
    m_ui->listProblems->hide();
    // An invalid timer makes the first showProgress() below repaint at once, however recently the
    // previous run ended; the bar and the total thus appear before the first file is done.
    m_sinceRepaint.invalidate();
    m_progressBar->show();
    m_progressCount->show();
    showProgress(0, array().size());
    const BatchSummary summary =
        operation([this](qsizetype done, qsizetype total) { showProgress(done, total); });
    m_progressBar->hide();
    m_progressCount->hide();
    centralWidget()->setEnabled(true);
    showSummary(summary);
}

void fileRenameController::showSummary(const BatchSummary &summary)
{
    statusBar()->showMessage(summary.text());
    // Cleared here as well as in runOperation(), because acceptFilenames() comes here directly and
    // would otherwise add to the problems of an earlier action.
    m_ui->listProblems->clear();
    for (const BatchProblem &problem : summary.skipped)
        m_ui->listProblems->addItem(QStringLiteral("%1：%2").arg(problem.path, problem.reason));
    m_ui->listProblems->setVisible(!summary.skipped.isEmpty());
}

void fileRenameController::fitColumnsToContents()
{
    m_ui->tableView->resizeColumnToContents(BatchFileListModel::NameColumn);
    m_ui->tableView->resizeColumnToContents(BatchFileListModel::SuffixColumn);
}

void fileRenameController::showProgress(qsizetype done, qsizetype total)
{
    m_progressCount->setText(QStringLiteral("%1 / %2").arg(done).arg(total));
    // A range from 0 to 0 would turn the bar into a busy indicator, so an empty list gets 0 to 1
    // while the label reads 0 / 0.
    m_progressBar->setRange(0, int(qMax<qsizetype>(total, 1)));
    m_progressBar->setValue(int(done));
    // Lets the bar and count repaint now and then; clicks and keys wait until
    // the run is over.
    if (m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < repaintInterval && done < total)
        return;
    // Reached on a run's first call, once 40 ms have passed, and when done reaches total. With
    // calls 10, 30 and 45 ms after the last repaint, the third one repaints.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Started after the events are processed, so the time spent repainting doesn't count towards
    // the interval.
    m_sinceRepaint.start();
}
