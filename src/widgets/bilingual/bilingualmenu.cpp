/*
 * Adds a submenu to the window's tools menu and runs its five commands on the window's
 * SubtitleDocument. Splitting, joining and adding a reference change that document through
 * BilingualSteps, while the export writes one language of a copy to a file. The commands that need
 * the second style's name load BilingualSettings when they run, so what editSettings stored counts
 * from the next command on. The dialogs block until answered, and a cancelled one ends its command
 * before anything is changed or written.
 */
#include "bilingualmenu.h"

#include "bilingualsettingsdialog.h"
#include "bilingualsplitdialog.h"
#include "referencedialog.h"
#include "referencepanel.h"

#include "app/document.h"
#include "chinese/bilingualsettings.h"
#include "chinese/bilingualsteps.h"
#include "document/subtitledocument.h"
#include "files/safefilewrite.h"
#include "formats/openedsubtitle.h"
#include "formats/subtitlefile.h"
#include "ui_Document.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

// The window is the QObject parent and deletes this object along with itself, so the commands use
// m_window without a null check.
BilingualMenu::BilingualMenu(Document *window) : QObject(window), m_window(window)
{
    QMenu *menu = window->ui()->menuTools->addMenu(QStringLiteral("双语(&B)"));
    menu->setObjectName(QStringLiteral("menuBilingual"));
    // The slots take no argument, so Qt drops the checked flag that triggered carries. The object
    // name identifies an action independently of its displayed text.
    const auto add = [&](const QString &text, const char *name, void (BilingualMenu::*slot)()) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
    };
    add(QStringLiteral("拆分双语…"), "actionSplitBilingual", &BilingualMenu::split);
    add(QStringLiteral("合并双语"), "actionJoinTracks", &BilingualMenu::join);
    add(QStringLiteral("打开参考字幕…"), "actionOpenReference", &BilingualMenu::openReference);
    add(QStringLiteral("导出单语…"), "actionExportOneLanguage", &BilingualMenu::exportOneLanguage);
    add(QStringLiteral("双语设置…"), "actionBilingualSettings", &BilingualMenu::editSettings);
}

void BilingualMenu::split()
{
    SubtitleDocument *document = m_window->subtitles();
    const std::vector<int> selected = m_window->selectedRows();
    // A single selected row counts as no selection, since one row is always current while working:
    // planSplit then gets an empty list. Two or more selected rows are passed on as they are.
    const BilingualText::SplitPlan plan = BilingualText::planSplit(
        document->array(), selected.size() > 1 ? selected : std::vector<int>{});
    BilingualSplitDialog dialog(document->array(), plan, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The plan holds row numbers of the array it was made from, so the dialog and the split must
    // both use this same plan. The dialog adds only the choice for the unclear rows.
    const int split = BilingualSteps::split(*document, plan, BilingualSettings::load().secondStyle,
                                            dialog.unclearChoice());
    m_window->statusBar()->showMessage(QStringLiteral("拆分双语：拆分了 %1 行").arg(split), 5000);
}

void BilingualMenu::join()
{
    const BilingualSettings settings = BilingualSettings::load();
    SubtitleDocument *document = m_window->subtitles();
    // SRT has no styles to reset to: its tracks are always stacked.
    const bool stacked = settings.joinLayout == BilingualSettings::JoinLayout::Stacked ||
                         document->file().format == SubtitleFormat::Srt;
    const int joined = BilingualSteps::join(*document, settings.secondStyle,
                                            stacked ? BilingualSteps::Layout::Stacked
                                                    : BilingualSteps::Layout::StyleReset);
    // A count of 0 picks the second text, which names the configured style so that the user can
    // compare it with the styles of the lines.
    m_window->statusBar()->showMessage(
        joined ? QStringLiteral("合并双语：合并了 %1 对字幕").arg(joined)
               : QStringLiteral("没有时间相同、样式为“%1”的字幕对").arg(settings.secondStyle),
        5000);
}

void BilingualMenu::exportOneLanguage()
{
    bool chosen = false;
    const QStringList tracks{QStringLiteral("主字幕"), QStringLiteral("副字幕")};
    // The list is not editable (the false argument), so the answer is one of the two entries. That
    // is why comparing it with tracks.at(0) below is enough to tell the tracks apart.
    const QString track = QInputDialog::getItem(
        m_window, QStringLiteral("导出单语"), QStringLiteral("导出："), tracks, 0, false, &chosen);
    if (!chosen)
        return;
    SubtitleDocument *document = m_window->subtitles();
    QFileDialog dialog(m_window, QStringLiteral("导出单语"));
    dialog.setObjectName(QStringLiteral("exportOneLanguageDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // The typed file name decides the format; when it gives none, the document's own format is
    // kept.
    const SubtitleFormat format = subtitleFormatOfName(path).value_or(document->file().format);
    // Works on a copy, so that replacing the lines with a single track leaves the open document as
    // it is while its other data still goes into the export.
    SubtitleData data = document->data();
    data.array = BilingualText::oneTrack(document->array(), BilingualSettings::load().secondStyle,
                                         track == tracks.at(0) ? BilingualText::Track::Main
                                                               : BilingualText::Track::Second);
    const EncodedText encoded = SubtitleFile::write(data, format, document->file().saveEncoding);
    QString error = encoded.error;
    // writeFile runs only after the encoding succeeded, so text that cannot be encoded never
    // touches the target. The warning shows the encoder's reason, or the one writeFile put into
    // error.
    if (encoded.ok && SafeFileWrite::writeFile(path, encoded.bytes, &error))
        m_window->statusBar()->showMessage(QStringLiteral("已导出%1：%2").arg(track, path), 5000);
    else
        QMessageBox::warning(m_window, QStringLiteral("导出单语"),
                             QStringLiteral("无法导出：%1").arg(error));
}

void BilingualMenu::openReference()
{
    QFileDialog files(m_window, QStringLiteral("打开参考字幕"));
    files.setObjectName(QStringLiteral("openReferenceDialog"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setFileMode(QFileDialog::ExistingFile);
    files.setNameFilters(
        {QStringLiteral("字幕文件 (*.srt *.ass *.ssa)"), QStringLiteral("所有文件 (*)")});
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return;
    const OpenedSubtitle opened = readSubtitleFile(files.selectedFiles().constFirst());
    if (!opened.ok()) {
        QMessageBox::warning(m_window, QStringLiteral("打开参考字幕"),
                             QStringLiteral("无法打开参考字幕：%1").arg(opened.error));
        return;
    }
    SubtitleDocument *document = m_window->subtitles();
    // Only compares the two line lists; the document is not changed until addReference, after the
    // dialog was accepted.
    const ReferenceMatch match = matchByOverlap(document->array(), opened.data.array);
    ReferenceDialog dialog(document->array(), opened.data.array, match, m_window);
    const int answer = dialog.exec();
    // Must come before the Accepted test: KeepAsReference is 2 and QDialog::Accepted is 1, so that
    // test would treat this answer as a cancel.
    if (answer == ReferenceDialog::KeepAsReference) {
        // Replaces the panel of an earlier reference, so this command leaves one panel at a time.
        // Deleting null, when there was none, does nothing; the window owns the new panel.
        delete m_window->findChild<ReferencePanel *>();
        new ReferencePanel(m_window, opened.data.array);
        return;
    }
    if (answer != QDialog::Accepted)
        return;
    const int added = BilingualSteps::addReference(*document, match, opened.data.array,
                                                   BilingualSettings::load().secondStyle);
    m_window->statusBar()->showMessage(QStringLiteral("参考字幕：%1 行加入副字幕，%2 行未匹配")
                                           .arg(added)
                                           .arg(match.unmatched.size()),
                                       5000);
}

void BilingualMenu::editSettings()
{
    // The dialog edits its own values, and only OK stores them.
    BilingualSettingsDialog dialog(BilingualSettings::load(), m_window);
    if (dialog.exec() == QDialog::Accepted)
        dialog.settings().store();
}
