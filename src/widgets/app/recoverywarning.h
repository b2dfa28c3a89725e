#pragma once

#include <QLabel>

class DocumentRecovery;
class QStatusBar;

// Tells the user that a window's recovery copy cannot be written (a full disk, a
// data folder that cannot be written), so that nobody believes unsaved work safe
// when it is not: once in the status bar when it starts failing, and with a warning
// in the status bar for as long as the copy is missing.
class RecoveryWarning : public QLabel
{
    Q_OBJECT

public:
    RecoveryWarning(DocumentRecovery *recovery, QStatusBar *statusBar);

private:
    void copyFailed(const QString &reason);
    void copyUpToDate();

    QStatusBar *m_statusBar;
};
