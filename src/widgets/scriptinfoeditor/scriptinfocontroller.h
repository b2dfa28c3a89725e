#pragma once

#include "model/scriptinfo.h"
#include "scriptinfo/scriptinfocontrols.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ScriptInfoController;
}

// The Script Info editor: the thirteen [Script Info] values of a document in one
// panel. It knows nothing of the document: it is given the values once, before it
// is shown, and gives back what its controls hold when its popover closes.
class ScriptInfoController : public QWidget
{
    Q_OBJECT

public:
    explicit ScriptInfoController(QWidget *parent = nullptr);
    ~ScriptInfoController() override;

    // Shows |values| in the controls. A value that holds no text leaves its field
    // with the layout's text.
    void initWithTitle(const ScriptInfo &values);

    // The values given, with those whose control the user changed replaced by
    // what the control holds: texts exactly as shown, the three choices in their
    // standard form. An untouched editor gives back exactly what it was given.
    ScriptInfo save() const;

    Ui::ScriptInfoController *ui() const { return m_ui.get(); }

private:
    ScriptInfoControls controls() const;
    void display(const ScriptInfoControls &controls);

    std::unique_ptr<Ui::ScriptInfoController> m_ui;
    ScriptInfo m_given;
    ScriptInfoControls m_shown;
};
