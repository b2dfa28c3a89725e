#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ExportSubtitleSheet;
}

// The sheet of the SRT/ASS conversion, shown window-modal over the tool window:
// the target format and the ASS header written at the top of every ASS output.
// It only holds the choices; the tool window runs the conversion when the
// confirm button (ui()->buttonExport) is clicked and closes the sheet afterwards.
// The sheet is kept between openings, so the header keeps what the user typed.
class ExportSubtitleSheet : public QDialog
{
    Q_OBJECT

public:
    explicit ExportSubtitleSheet(QWidget *parent = nullptr);
    ~ExportSubtitleSheet() override;

    // The position of the chosen target: 1 SRT, anything else ASS.
    int selectItem() const;
    // The header text as typed, with CR LF row ends as in every file the tool writes.
    QString header() const;

    Ui::ExportSubtitleSheet *ui() const { return m_ui.get(); }

private:
    void showHeaderUse();

    std::unique_ptr<Ui::ExportSubtitleSheet> m_ui;
};
