#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class Document;

// Creates, opens and tracks the document windows: new untitled documents,
// files opened from the command line, the open dialog or the recent-files menu.
// Opening a file that is already open raises its window.
class DocumentController : public QObject
{
    Q_OBJECT

public:
    explicit DocumentController(QObject *parent = nullptr);

    Document *newDocument();
    // Opens |path|, or raises its window when it is open already. Null on failure.
    Document *openDocument(const QString &path);
    void openFiles(const QStringList &paths);
    QList<Document *> documents() const;

    static QStringList recentFiles();

    // At start: removes what recovery writes cut short left behind, and asks
    // whether to restore the copies left by editors that are gone.
    void offerRecovery();
    // Opens a window for every recovery copy; returns them.
    QList<Document *> restoreRecoveryCopies();

    // From now on SIGTERM, SIGHUP and SIGINT end the editor through
    // quitKeepingRecoveryCopies(), and the session manager's request to commit data
    // (before a logout) writes the copies.
    void keepRecoveryCopiesWhenEnded();

public slots:
    void showOpenDialog();
    // Closes every window, asking about unsaved changes; stops at the first "取消".
    void quit();
    // Writes a recovery copy of every document with unsaved changes at once, text
    // still being typed included.
    void writeRecoveryCopies();
    // Writes the recovery copies, closes every window without asking (the copies
    // stay for the next start) and leaves the event loop with |exitCode|.
    void quitKeepingRecoveryCopies(int exitCode);

signals:
    void batchToolRequested();

private:
    Document *createDocument();
    Document *findOpen(const QString &path) const;
    static void rememberRecent(const QString &path);

    QList<QPointer<Document>> m_documents;
    bool m_quitting = false;
};
