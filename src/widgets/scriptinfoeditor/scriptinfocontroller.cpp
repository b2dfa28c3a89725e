/*
 * Moves script info values between a ScriptInfo and the form's widgets, with ScriptInfoControls as
 * the plain snapshot in between. initWithTitle() remembers the values given and a snapshot of the
 * filled form; save() takes a fresh snapshot and passes both to saveOver(), so it relies on
 * initWithTitle() having run.
 */
#include "scriptinfocontroller.h"

#include "ui_ScriptInfoController.h"

ScriptInfoController::ScriptInfoController(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::ScriptInfoController>())
{
    m_ui->setupUi(this);
}

// Defaulted here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
ScriptInfoController::~ScriptInfoController() = default;

void ScriptInfoController::initWithTitle(const ScriptInfo &values)
{
    // Starts from what the widgets hold, so a field that loadView() leaves alone keeps its layout
    // text.
    ScriptInfoControls shown = controls();
    shown.loadView(values, m_ui->popUpWrap->count());
    display(shown);
    m_given = values;
    // Read back from the widgets, not copied from shown: a widget may adjust what it is given, and
    // that must not count as a user's change.
    m_shown = controls();
}

ScriptInfo ScriptInfoController::save() const
{
    return controls().saveOver(m_given, m_shown);
}

ScriptInfoControls ScriptInfoController::controls() const
{
    const Ui::ScriptInfoController &ui = *m_ui;
    ScriptInfoControls c;
    c.textTitle = ui.textTitle->text();
    c.textScript = ui.textScript->text();
    c.textTransle = ui.textTransle->text();
    c.textTime = ui.textTime->text();
    c.textEdit = ui.textEdit->text();
    c.textUpdata = ui.textUpdata->text();
    c.textDetail = ui.textDetail->text();
    c.textxWidth = ui.textxWidth->text();
    c.textyHeight = ui.textyHeight->text();
    c.textSynch = ui.textSynch->text();
    c.popUpColl = ui.popUpColl->currentIndex();
    c.popUpWrap = ui.popUpWrap->currentIndex();
    c.buttonShadow = ui.buttonShadow->checkState();
    return c;
}

void ScriptInfoController::display(const ScriptInfoControls &c)
{
    Ui::ScriptInfoController &ui = *m_ui;
    ui.textTitle->setText(c.textTitle);
    ui.textScript->setText(c.textScript);
    ui.textTransle->setText(c.textTransle);
    ui.textTime->setText(c.textTime);
    ui.textEdit->setText(c.textEdit);
    ui.textUpdata->setText(c.textUpdata);
    ui.textDetail->setText(c.textDetail);
    ui.textxWidth->setText(c.textxWidth);
    ui.textyHeight->setText(c.textyHeight);
    ui.textSynch->setText(c.textSynch);
    ui.popUpColl->setCurrentIndex(c.popUpColl);
    ui.popUpWrap->setCurrentIndex(c.popUpWrap);
    ui.buttonShadow->setCheckState(c.buttonShadow);
}
