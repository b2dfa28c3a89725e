#include "helpview.h"

#include "ui_HelpView.h"

#include <QPointer>

HelpView::HelpView(QWidget *parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::HelpView>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Help left open must not keep the application running after its last document.
    setAttribute(Qt::WA_QuitOnClose, false);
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
