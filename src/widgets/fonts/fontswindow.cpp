/*
 * Lists the fonts a script asks for with the face matched to each, and copies, subsets or embeds
 * them. refresh checks the document against the catalog and fills the table from m_check, which
 * the exports read too. Long work runs on a second thread through runCancellable and only prepares
 * a result; files are written and the document changed after it returns, so a cancelled run leaves
 * both alone. When a licence forbids the fonts, the work is repeated once if the user agrees.
 */
#include "fontswindow.h"

#include "document/subtitledocument.h"
#include "fonts/fontcheckreport.h"
#include "fonts/fontembedding.h"
#include "fonts/fontrename.h"
#include "fonts/scriptfontnames.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QUndoStack>
#include <QVBoxLayout>

#include <atomic>

namespace {

// The header labels in the constructor must follow this order. ColumnCount stays last so that its
// value is the number of columns before it.
enum Column { FontColumn, FaceColumn, StatusColumn, LinesColumn, MissingColumn, ColumnCount };

QString statusOf(const FontMatch &match)
{
    switch (match.kind) {
    // A match in another style of the family still counts as found; only a substitute gets a
    // status of its own.
    case FontMatchKind::Exact:
    case FontMatchKind::OtherStyle:
        return QStringLiteral("找到");
    case FontMatchKind::Substitute:
        return QStringLiteral("替代");
    case FontMatchKind::None:
        break;
    }
    return QStringLiteral("缺失");
}

QString faceOf(const FontMatch &match, const FontCatalog &catalog)
{
    // A negative index means that no face was matched, and it must not reach the catalog.
    if (match.face < 0)
        return QStringLiteral("—");
    const FontFace &face = catalog.face(match.face);
    return QStringLiteral("%1（%2 第 %3 个字体）")
        .arg(face.families.value(0), face.file)
        .arg(face.index);
}

// The characters the lines drawn in |font| lack.
qsizetype missingGlyphs(const FontCheck &check, const FontRequest &font)
{
    // The counts of the font's entries are added up, so a character listed in two entries counts
    // twice.
    qsizetype count = 0;
    for (const MissingGlyphs &missing : check.missing)
        if (missing.font == font)
            count += missing.characters.size();
    return count;
}

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    // Removes only the editing flag, so the cell can still be selected and double-clicked. The
    // table takes ownership of the item in setItem.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QPushButton *addButton(QDialogButtonBox *buttons, const QString &text, const char *name)
{
    QPushButton *button = buttons->addButton(text, QDialogButtonBox::ActionRole);
    button->setObjectName(QLatin1StringView(name));
    // Keeps the Enter key, pressed for example in the prefix field, from starting one of these
    // actions.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// refresh comes last because it fills the table, which needs its columns in place by then.
FontsWindow::FontsWindow(SubtitleDocument *document, QWidget *parent)
    : QDialog(parent), m_document(document), m_table(new QTableWidget(this)),
      m_status(new QLabel(this)), m_prefix(new QLineEdit(this))
{
    setObjectName(QStringLiteral("fontsWindow"));
    setWindowTitle(QStringLiteral("字体"));
    m_table->setObjectName(QStringLiteral("fontTable"));
    m_table->setColumnCount(ColumnCount);
    m_table->setHorizontalHeaderLabels({QStringLiteral("字体"), QStringLiteral("字形与文件"),
                                        QStringLiteral("状态"), QStringLiteral("行数"),
                                        QStringLiteral("缺字")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setSectionResizeMode(FaceColumn, QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    m_status->setObjectName(QStringLiteral("fontStatus"));
    m_status->setWordWrap(true);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 0 && row < m_check.fonts.size() && !m_check.fonts.at(row).lines.isEmpty())
            emit lineRequested(int(m_check.fonts.at(row).lines.first() - 1));
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(addButton(buttons, QStringLiteral("收集字体(&C)…"), "collectButton"),
            &QPushButton::clicked, this, &FontsWindow::collect);
    connect(addButton(buttons, QStringLiteral("子集化到文件夹(&S)…"), "subsetButton"),
            &QPushButton::clicked, this, &FontsWindow::subsetToFolder);
    connect(addButton(buttons, QStringLiteral("子集化并嵌入(&E)"), "embedButton"),
            &QPushButton::clicked, this, &FontsWindow::subsetAndEmbed);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_prefix->setObjectName(QStringLiteral("prefixEdit"));
    m_prefix->setPlaceholderText(QStringLiteral("如 CL-；留空则不改名"));
    auto *prefixRow = new QHBoxLayout;
    auto *prefixLabel = new QLabel(QStringLiteral("嵌入时给字体名称加前缀(&P)："), this);
    prefixLabel->setBuddy(m_prefix);
    prefixRow->addWidget(prefixLabel);
    prefixRow->addWidget(m_prefix, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(prefixRow);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    resize(820, 420);
    refresh();
}

FontsWindow::~FontsWindow() = default;

// The catalog is created on the first call and kept for later ones; the check is made anew each
// time. The table is refilled at once, since its rows are indexes into m_check.
void FontsWindow::refresh()
{
    if (!m_catalog)
        m_catalog = std::make_unique<FontCatalog>();
    m_check = FontChecks::check(m_document->data(), *m_catalog);
    fillTable();
}

void FontsWindow::fillTable()
{
    m_table->setRowCount(int(m_check.fonts.size()));
    for (int row = 0; row < m_check.fonts.size(); ++row) {
        const UsedFont &font = m_check.fonts.at(row);
        m_table->setItem(row, FontColumn, cell(FontCheckReport::requestName(font.request)));
        m_table->setItem(row, FaceColumn, cell(faceOf(font.match, *m_catalog)));
        m_table->setItem(row, StatusColumn, cell(statusOf(font.match)));
        m_table->setItem(row, LinesColumn, cell(QString::number(font.lines.size())));
        m_table->setItem(row, MissingColumn,
                         cell(QString::number(missingGlyphs(m_check, font.request))));
    }
    m_table->resizeColumnToContents(FontColumn);
}

// Runs the work on a second thread while a local event loop keeps the window painting and the
// cancel button working. The caller waits here until the thread has ended, which is why the work
// may hold references to the caller's locals. Returns nothing when cancelled.
template <typename Result>
std::optional<Result>
FontsWindow::runCancellable(const QString &label,
                            const std::function<Result(const FontProgress &)> &work)
{
    // A range of 0 to 0 shows a busy bar until the first report brings a total.
    QProgressDialog progress(label, QStringLiteral("取消"), 0, 0, this);
    progress.setObjectName(QStringLiteral("fontProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Otherwise the dialog would reset and hide itself on reaching its maximum, although the work
    // may still be running.
    progress.setAutoReset(false);
    progress.setValue(0);
    // Atomic because the cancel button sets it on this thread while the worker reads it.
    std::atomic<bool> cancelled = false;
    connect(&progress, &QProgressDialog::canceled, this, [&cancelled] { cancelled = true; });
    const FontProgress report = [&](qsizetype done, qsizetype total) {
        // Reports arrive on the worker thread, but widgets may only be touched on the GUI thread,
        // so the update is queued there. The numbers are captured by value because the report has
        // returned by the time it runs.
        QMetaObject::invokeMethod(
            &progress,
            [&progress, done, total] {
                progress.setMaximum(int(total));
                progress.setValue(int(done));
            },
            Qt::QueuedConnection);
        // False asks the work to stop, so a cancel takes effect no sooner than the next report.
        return !cancelled.load();
    };
    Result result;
    std::unique_ptr<QThread> thread(QThread::create([&] { result = work(report); }));
    QEventLoop loop;
    // Connected before the start, so a thread that finishes quickly cannot be missed: its quit is
    // queued and ends the loop once it runs.
    connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    // finished is emitted shortly before the thread really ends, and a QThread must not be
    // destroyed while it runs. After the wait, result can be read without a lock.
    thread->wait();
    // A cancel that comes after the work is done still discards the result.
    if (cancelled)
        return std::nullopt;
    return result;
}

bool FontsWindow::confirmLicence(const FontExport &report)
{
    return QMessageBox::question(this, QStringLiteral("字体许可"),
                                 report.error + QStringLiteral("。\n\n确有授权时仍要继续吗？"),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void FontsWindow::say(const QString &text)
{
    m_status->setText(text);
}

void FontsWindow::collect()
{
    exportToFolder(false);
}

void FontsWindow::subsetToFolder()
{
    exportToFolder(true);
}

// Prepares the files in memory first and hands them to write only if the run was not cancelled. A
// cancelled folder dialog ends it before any work.
void FontsWindow::exportToFolder(bool subsets)
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, subsets ? QStringLiteral("子集化到文件夹") : QStringLiteral("收集字体"), QString(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (folder.isEmpty())
        return;
    // The first pass respects the licences, the second ignores them. The question is only asked in
    // the first, so there are at most two passes.
    for (bool ignoreLicence = false;; ignoreLicence = true) {
        // The worker reads its own copy of the check, since the event loop runs meanwhile and a
        // refresh would replace m_check.
        const FontCheck check = m_check;
        const FontCatalog &catalog = *m_catalog;
        const std::optional<PreparedFonts> prepared = runCancellable<PreparedFonts>(
            subsets ? QStringLiteral("正在生成子集…") : QStringLiteral("正在读取字体…"),
            [&](const FontProgress &progress) {
                return subsets
                           ? FontExports::prepareSubsets(check, catalog, ignoreLicence, progress)
                           : FontExports::prepareCopies(check, catalog, ignoreLicence, progress);
            });
        if (!prepared)
            return say(QStringLiteral("已取消，文件夹没有改动。"));
        if (prepared->report.forbiddenByLicence && !ignoreLicence &&
            confirmLicence(prepared->report))
            continue;
        // Reached also when the user declines the licence question; the result's ok() then decides
        // between the warning and the success message.
        const FontExport written = FontExports::write(*prepared, folder);
        if (!written.ok()) {
            QMessageBox::warning(this, QStringLiteral("字体"), written.error);
            return say(written.error);
        }
        return say(
            QStringLiteral("已写出 %1 个字体文件到 %2。").arg(written.written.size()).arg(folder));
    }
}

// Puts the renamed styles and texts and the embedded font sections into the document. The macro
// makes them one undo step, so undoing cannot leave renamed fonts without their sections.
void FontsWindow::adopt(const FontEmbed &embed, const QString &prefix)
{
    const QString stepName = QStringLiteral("嵌入字体");
    QUndoStack *undo = m_document->undoStack();
    undo->beginMacro(stepName);
    if (!prefix.isEmpty()) {
        // The new names are worked out from the document as it is now, for the families that the
        // embedding reports as renamed. Without a prefix the styles and texts stay untouched.
        const RenamedScriptFonts names =
            ScriptFontNames::withPrefix(m_document->data(), embed.renamedFamilies, prefix);
        std::vector<LineValueChange> texts;
        for (const RenamedScriptFonts::Text &text : names.texts)
            texts.push_back({text.row, SubtitleModel::Property::SubtitleString, {}, text.text});
        m_document->replaceStyles(names.styles, std::move(texts), stepName);
    }
    m_document->replaceKeptSections(embed.sections, stepName);
    undo->endMacro();
    if (!prefix.isEmpty())
        refresh(); // the script asks for the renamed fonts now
}

void FontsWindow::subsetAndEmbed()
{
    const QString prefix = m_prefix->text().trimmed();
    // An empty prefix is valid input and means no renaming, so only a text that remains after
    // trimming is checked.
    if (!prefix.isEmpty() && !FontRename::isValidPrefix(prefix)) {
        QMessageBox::warning(this, QStringLiteral("字体名称前缀"),
                             QStringLiteral("前缀只能用英文字母、数字、- 和 _，最多 20 个。"));
        return;
    }
    // The worker gets a copy of the script data, taken once for both passes, instead of reading
    // the document from its own thread.
    const SubtitleData data = m_document->data();
    for (bool ignoreLicence = false;; ignoreLicence = true) {
        const FontCheck check = m_check;
        const FontCatalog &catalog = *m_catalog;
        const std::optional<FontEmbed> embed = runCancellable<FontEmbed>(
            QStringLiteral("正在子集化并嵌入字体…"), [&](const FontProgress &progress) {
                return FontEmbedding::embedUsedFonts(data, check, catalog, false, ignoreLicence,
                                                     progress, prefix);
            });
        if (!embed)
            return say(QStringLiteral("已取消，脚本没有改动。"));
        // Works as in exportToFolder: agreeing repeats the run with licences ignored, declining
        // goes on to the report's error check.
        if (embed->report.forbiddenByLicence && !ignoreLicence && confirmLicence(embed->report))
            continue;
        if (!embed->report.ok()) {
            QMessageBox::warning(this, QStringLiteral("无法嵌入字体"), embed->report.error);
            return say(embed->report.error);
        }
        // A run can succeed and still attach nothing. Stopping here keeps the document unchanged
        // and adds no empty undo step.
        if (embed->attachedNames.isEmpty())
            return say(QStringLiteral("没有可嵌入的字体：脚本用到的字体都没有安装。"));
        // The document is first changed here, after the cancel, licence, error and empty-result
        // checks have passed.
        adopt(*embed, prefix);
        return say(QStringLiteral("已嵌入 %1 个字体：%2")
                       .arg(embed->attachedNames.size())
                       .arg(embed->attachedNames.join(QStringLiteral("、"))));
    }
}
