/*
 * Shows a permanent status bar label while the recovery copy is failing, driven by two signals of
 * DocumentRecovery. The label's own hidden state serves as the memory of whether the current
 * failure has been announced.
 */
#include "recoverywarning.h"

#include "document/documentrecovery.h"

#include <QStatusBar>
#include <QStyle>

RecoveryWarning::RecoveryWarning(DocumentRecovery *recovery, QStatusBar *statusBar)
    : QLabel(statusBar), m_statusBar(statusBar)
{
    setObjectName(QStringLiteral("recoveryWarning"));
    setText(QStringLiteral("⚠ 没有恢复副本"));
    setStyleSheet(QStringLiteral("color: #b00000;"));
    statusBar->addPermanentWidget(this);
    // copyFailed() takes a hidden label to mean a new failure.
    hide();
    connect(recovery, &DocumentRecovery::copyFailed, this, &RecoveryWarning::copyFailed);
    connect(recovery, &DocumentRecovery::copyUpToDate, this, &RecoveryWarning::copyUpToDate);
}

void RecoveryWarning::copyFailed(const QString &reason)
{
    const QString message =
        QStringLiteral(
            "无法写入恢复副本：%1。程序意外退出时，未保存的更改将会丢失；下次更改时会再试。")
            .arg(reason);
    setToolTip(message);
    // Must be tested before show(). Repeated failures update the tooltip but do not repeat the
    // message until copyUpToDate() has hidden the label again.
    if (isHidden())
        m_statusBar->showMessage(message);
    show();
}

void RecoveryWarning::copyUpToDate()
{
    hide();
}
