/*
 * Builds the help window from its form, closes it by shortcut and shares one instance through
 * showShared(). Closing deletes the window, which turns the static QPointer null, and that tells
 * the next call to make a new one.
 */
#include "helpview.h"

#include "ui_HelpView.h"

#include <QAction>
#include <QPointer>

HelpView::HelpView(QWidget *parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::HelpView>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Help left open must not keep the application running after its last document.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto *closeAction = new QAction(this);
    closeAction->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Close});
    // The shortcut works whichever widget inside the window has the focus.
    closeAction->setShortcutContext(Qt::WindowShortcut);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    addAction(closeAction);
}

HelpView::~HelpView() = default;

HelpView *HelpView::showShared()
{
    static QPointer<HelpView> shared;
    if (!shared)
        shared = new HelpView;
    shared->show();
    shared->raise();
    shared->activateWindow();
    return shared;
}
