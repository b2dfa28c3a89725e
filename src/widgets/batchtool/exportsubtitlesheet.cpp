/*
 * Fills the sheet with the default header, answers for the chosen target and text, and enables the
 * header field only while the target uses it.
 */
#include "exportsubtitlesheet.h"

#include "batch/subtitleexport.h"
#include "ui_ExportSubtitleSheet.h"

#include <QFontDatabase>

ExportSubtitleSheet::ExportSubtitleSheet(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ExportSubtitleSheet>())
{
    m_ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    m_ui->textView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_ui->textView->setPlainText(SubtitleExport::defaultAssHeader());
    connect(m_ui->popupSubtitleTarget, &QComboBox::currentIndexChanged, this,
            &ExportSubtitleSheet::showHeaderUse);
    // Sets the field for the target selected at the start, for which the connection above has not
    // fired.
    showHeaderUse();
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
ExportSubtitleSheet::~ExportSubtitleSheet() = default;

int ExportSubtitleSheet::selectItem() const
{
    return m_ui->popupSubtitleTarget->currentIndex();
}

QString ExportSubtitleSheet::header() const
{
    // The text view keeps rows apart by "\n" alone, whatever was typed or pasted.
    return m_ui->textView->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The header only goes into ASS outputs.
void ExportSubtitleSheet::showHeaderUse()
{
    m_ui->textView->setEnabled(SubtitleExport::targetAt(selectItem()) == SubtitleFormat::Ass);
}
