#pragma once

#include "batch/batchsummary.h"
#include "batch/keyvaluetools.h"
#include "droptabletools.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <functional>
#include <memory>

namespace Ui {
class fileRenameController;
}
class BatchFileListModel;
class ExportSubtitleSheet;
class QLabel;
class QProgressBar;

// The batch file tool: a window with a list of files, gathered by dropping them
// onto its table or by walking a chosen folder, and the operations that run over
// every file of the list (rename in place, UTF-8 export, simplified/traditional
// conversion, SRT/ASS conversion). Every operation is done by the batch core; the
// window reads its controls, shows progress while an operation runs, then its
// one-line summary in the status bar and the files it could not treat, each
// with its reason, in a list below the table.
//
// The list holds files only: a folder, dropped or imported, is walked and its
// files are added. After a rename the entries name the files' new paths.
//
// The application has one tool window (shared()); it keeps its list for the whole
// run, also while it is closed.
class fileRenameController : public QMainWindow, public DropTableTools::Delegate
{
    Q_OBJECT

public:
    // Gives the chosen folder, or an empty text when the choice was cancelled.
    using FolderChooser = std::function<QString(QWidget *parent)>;

    explicit fileRenameController(QWidget *parent = nullptr);
    ~fileRenameController() override;

    // The application's tool window, made on first use and deleted when the
    // application ends.
    static fileRenameController *shared();
    // Shows, raises and activates the shared window.
    static fileRenameController *showShared();

    const QList<KeyValueTools> &array() const;
    BatchFileListModel *array_controller() const { return m_array_controller; }
    // The conversion sheet; null until it was first opened.
    ExportSubtitleSheet *windowOption() const { return m_windowOption; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *progressCount() const { return m_progressCount; }
    Ui::fileRenameController *ui() const { return m_ui.get(); }

    // Replaces the folder dialog of importFiles (tests choose without a dialog).
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    // The script converter convertToSimplified starts; cconv beside the program
    // unless set.
    void setConverterPath(const QString &path) { m_converterPath = path; }

    // Adds |path|: a file (also one that does not exist) as it is, a folder by
    // its walk.
    void acceptFilenameTools(const QString &path);
    void acceptFilenames(const QStringList &paths) override;

public slots:
    void importFiles();
    void removeData() override;
    void renameFiles();
    void exportUTF8();
    void convertToSimplified();
    void exportSubtitleUTF8();
    void doExportSub();
    void closeWindows();

private:
    void showRenameFields();
    void fitColumnsToContents();
    void showSummary(const BatchSummary &summary);
    // Runs |operation| with the progress shown and the controls disabled, then
    // shows its summary.
    void runOperation(const std::function<BatchSummary(const BatchProgress &)> &operation);
    void showProgress(qsizetype done, qsizetype total);

    std::unique_ptr<Ui::fileRenameController> m_ui;
    BatchFileListModel *m_array_controller = nullptr;
    ExportSubtitleSheet *m_windowOption = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_progressCount = nullptr;
    FolderChooser m_chooseFolder;
    QString m_converterPath;
    QElapsedTimer m_sinceRepaint;
};
