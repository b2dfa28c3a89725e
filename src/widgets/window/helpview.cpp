#include "helpview.h"

#include "ui_HelpView.h"

#include <QKeyEvent>
#include <QPointer>

HelpView::HelpView(QWidget *parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::HelpView>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Help left open must not keep the application running after its last document.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void HelpView::keyPressEvent(QKeyEvent *event)
{
    // Keys the page itself has no use for reach the window: Esc and Ctrl+W close it.
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Close)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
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
