#pragma once

#include "effects/scrolleffectstate.h"

#include <QWidget>

#include <memory>

class Popover;
class QLineEdit;
class QSlider;

namespace Ui {
class scroolEffectControl;
}

// The scroll effect editor: picks a line's scroll or banner form and its four
// numbers. The rules live in ScrollEffectState; this panel forwards each control's
// action to it and shows the state again afterwards.
class scroolEffectControl : public QWidget
{
    Q_OBJECT

public:
    // The panel comes in its own popover, scrollPop(), which stands on |window|
    // and owns the panel: deleting the popover deletes the panel.
    explicit scroolEffectControl(QWidget *window);
    ~scroolEffectControl() override;

    Popover *scrollPop() const { return m_scrollPop; }

    // Takes the line's effect text and sets the controls from it.
    void addEffectVar(const QString &effect);

    // The effect text to store in the line: the effect line without blanks at
    // either end. A number typed into a field and not yet confirmed counts, since
    // closing the popover is how the user says they are done.
    QString saveScrollEffect();

    // Whether that effect differs from the one the panel opened on; an effect
    // the panel does not know stays unless the user picks a form.
    bool changed();

    const ScrollEffectState &state() const { return m_state; }
    Ui::scroolEffectControl *ui() const { return m_ui.get(); }

private:
    using Value = ScrollEffectState::Value;
    struct ValueControl
    {
        QSlider *slider;
        QLineEdit *field;
        void (ScrollEffectState::*moved)(double);
        void (ScrollEffectState::*typed)(const QString &);
    };

    ValueControl control(int value) const;
    void connectValue(int value);
    void activeScrollEffect(int column);
    void sliderMoved(int value);
    void fieldTyped(int value);
    void showColumn();
    void showState();

    std::unique_ptr<Ui::scroolEffectControl> m_ui;
    Popover *m_scrollPop;
    ScrollEffectState m_state;
};
