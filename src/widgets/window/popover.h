#pragma once

#include <QFrame>
#include <QPoint>
#include <QPointer>

class QDialog;

// A small frame that shows one editor beside the control that opened it, as a
// popup: a click anywhere outside it (or Escape) closes it. willClose() fires once
// per closing, before the frame disappears, so that the owner can read the
// editor's result; the frame is only hidden, and its owner decides when to drop it.
//
// A dialog opened by one of the editor's controls (a colour or font dialog, made
// with that control as its parent) takes the mouse from the popup, which Qt
// answers by closing the popup. That closing hands nothing back: the popover steps
// aside while the dialog is open and comes back where it was when it ends. As the
// dialog hands activation back, the application may be inactive for a moment,
// which also closes popups; the popover then waits until it is active again.
class Popover : public QFrame
{
    Q_OBJECT

public:
    // A separate popup window that is deleted together with |window|.
    explicit Popover(QWidget *window);

    // Puts |content| into the frame, which takes ownership of it.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    // Shows the frame above |control| (below it when the screen has no room above).
    void showRelativeTo(QWidget *control);

    // Where a frame of |size| goes for a control at |control| (global coordinates)
    // on a screen area |screen|: centred above the control, below it when there is
    // no room above, and moved sideways to stay on the screen.
    static QPoint placement(const QRect &control, const QSize &size, const QRect &screen);

signals:
    void willClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QDialog *openDialog() const;
    void stepAside();
    void comeBack();
    void comeBackWhenActive(Qt::ApplicationState state);

    QPointer<QWidget> m_content;
    QPoint m_asideAt;
    bool m_backFromDialog = false;
};
