#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class HelpView;
}

// The help window: how to use every part of the editor, the batch tool and the
// command line, in one page with a table of contents.
class HelpView : public QWidget
{
    Q_OBJECT

public:
    explicit HelpView(QWidget *parent = nullptr);
    ~HelpView() override;

    // Brings up the application's one help window, making it on first use and
    // again after the user has closed it.
    static HelpView *showShared();

    Ui::HelpView *ui() const { return m_ui.get(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::HelpView> m_ui;
};
