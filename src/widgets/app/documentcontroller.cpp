/*
 * Each document window, whether new, opened or restored, is built by createDocument(), which wires
 * the window's requests back to the controller and puts it on a list of guarded pointers.
 * documents() reduces that list to the windows that still exist, and finding, quitting and writing
 * recovery copies all go through it. quit() lets a window refuse to close, while an end by signal
 * first writes recovery copies and then closes without asking. At the next start offerRecovery()
 * turns such copies back into windows or deletes them, as the user chooses.
 */
#include "documentcontroller.h"

#include "saveformatchoice.h"

#include "document.h"
#include "files/recoverystore.h"
#include "firstpaint.h"
#include "openprompt.h"
#include "terminationsignals.h"

#include "model/usersettings.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>

namespace {
constexpr int maxRecentFiles = 10;
} // namespace

DocumentController::DocumentController(QObject *parent) : QObject(parent) {}

Document *DocumentController::createDocument()
{
    // No parent is given and m_documents holds QPointers, so the controller does not own the
    // window: its entry turns null once the window is destroyed.
    auto *document = new Document;
    m_documents.append(document);
    connect(document, &Document::newDocumentRequested, this, [this] { newDocument(); });
    connect(document, &Document::openRequested, this, &DocumentController::showOpenDialog);
    connect(document, &Document::openFileRequested, this,
            [this](const QString &path) { openDocument(path); });
    connect(document, &Document::quitRequested, this, &DocumentController::quit);
    connect(document, &Document::batchToolRequested, this, &DocumentController::batchToolRequested);
    connect(document, &Document::fileSaved, this, &DocumentController::rememberRecent);
    // acceptFilenameDrag() emits fileOpened for a file dropped into an existing window;
    // openDocument() calls rememberRecent() itself.
    connect(document, &Document::fileOpened, this, &DocumentController::rememberRecent);
    return document;
}

Document *DocumentController::newDocument()
{
    Document *document = createDocument();
    document->windowControllerDidLoadNib();
    document->show();
    return document;
}

Document *DocumentController::openDocument(const QString &path)
{
    // Checked before the file is read, so a repeated request loads nothing and leaves the order of
    // the recent files alone.
    if (Document *open = findOpen(path)) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    // The file is read before a window is created, so a failure leaves no empty window behind.
    std::optional<OpenedSubtitle> opened = openSubtitleAsking(nullptr, path);
    if (!opened)
        return nullptr;
    Document *document = createDocument();
    document->adoptFile(path, std::move(*opened));
    document->show();
    // Settings are written once the window is on the screen: the user waits for less.
    whenFirstPainted({document}, [path = document->filePath()] { rememberRecent(path); });
    return document;
}

void DocumentController::openFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        openDocument(path);
}

QList<Document *> DocumentController::documents() const
{
    QList<Document *> open;
    // Entries of destroyed windows stay in the list as null pointers and are skipped here, not
    // removed.
    for (const QPointer<Document> &document : m_documents) {
        if (document)
            open.append(document);
    }
    return open;
}

Document *DocumentController::findOpen(const QString &path) const
{
    // The comparison is on exact text, so a relative path is first made absolute: in /home/u,
    // "a.srt" becomes "/home/u/a.srt". Symbolic links are not resolved.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (Document *document : documents()) {
        if (document->filePath() == wanted)
            return document;
    }
    return nullptr;
}

void DocumentController::showOpenDialog()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        nullptr, QStringLiteral("打开"), QString(), SaveFormatChoice::openFilter());
    openFiles(paths);
}

void DocumentController::quit()
{
    for (Document *document : documents()) {
        // close() returns false when the window refuses. Windows closed earlier in the loop stay
        // closed, and the application keeps running.
        if (!document->close())
            return;
    }
    QApplication::quit();
}

void DocumentController::keepRecoveryCopiesWhenEnded()
{
    // The exit code follows the shell convention of 128 plus the signal number: SIGTERM (15) gives
    // 143, SIGINT (2) gives 130.
    auto *termination = new TerminationSignals(this);
    connect(termination, &TerminationSignals::received, this,
            [this](int signalNumber) { quitKeepingRecoveryCopies(128 + signalNumber); });
    // The logout may still be cancelled: the windows stay open.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            &DocumentController::writeRecoveryCopies);
}

void DocumentController::writeRecoveryCopies()
{
    for (Document *document : documents())
        document->writeRecoveryCopy();
}

void DocumentController::quitKeepingRecoveryCopies(int exitCode)
{
    // The flag is not reset, so a second signal neither writes the copies again nor changes the
    // exit code.
    if (m_quitting)
        return;
    m_quitting = true;
    // All copies are written before the first window closes, so closing one window cannot cost
    // another its copy.
    writeRecoveryCopies();
    for (Document *document : documents())
        document->closeKeepingRecoveryCopy();
    QCoreApplication::exit(exitCode);
}

QStringList DocumentController::recentFiles()
{
    return UserSettings().value(UserSettings::recentFilesKey).toStringList();
}

void DocumentController::rememberRecent(const QString &path)
{
    // Works on the stored settings alone, which lets the delayed callback in openDocument() run
    // without a controller.
    UserSettings settings;
    QStringList recent = settings.value(UserSettings::recentFilesKey).toStringList();
    // Removing the path first moves a known file to the front instead of listing it twice. With
    // ten entries and a new path the list grows to eleven, and mid() drops the last one.
    recent.removeAll(path);
    recent.prepend(path);
    settings.setValue(UserSettings::recentFilesKey, recent.mid(0, maxRecentFiles));
}

void DocumentController::offerRecovery()
{
    RecoveryStore::removeStaleTemporaries();
    // Discarding deletes exactly the copies counted in the question; restoring reads the list of
    // ids afresh.
    const QStringList ids = RecoveryStore::pendingIds();
    if (ids.isEmpty())
        return;
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("恢复未保存的字幕"),
        QStringLiteral("上次退出时有 %1 个字幕文件的更改没有保存。要恢复它们吗？").arg(ids.size()));
    QPushButton *restore = box.addButton(QStringLiteral("恢复"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(QStringLiteral("丢弃"), QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    box.exec();
    if (box.clickedButton() == restore) {
        restoreRecoveryCopies();
        return;
    }
    // Only on the user's word: a box closed any other way keeps them for next time.
    if (box.clickedButton() != discard)
        return;
    for (const QString &id : ids)
        RecoveryStore::remove(id);
}

QList<Document *> DocumentController::restoreRecoveryCopies()
{
    QList<Document *> restored;
    for (const QString &id : RecoveryStore::pendingIds()) {
        const std::optional<RecoverySnapshot> snapshot =
            RecoveryStore::read(RecoveryStore::pathFor(id));
        if (!snapshot) {
            RecoveryStore::remove(id); // unreadable: nothing left to save
            continue;
        }
        Document *document = createDocument();
        // The stored copy is not removed here: the document receives its id along with the
        // contents.
        document->restoreFrom(*snapshot, id);
        document->show();
        restored.append(document);
    }
    return restored;
}
