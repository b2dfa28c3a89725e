/*
 * Collects what a burn needs and checks it before the dialog can be accepted. The output name
 * follows the video until the user edits or chooses one; videoChosen() tells the difference by the
 * output field's modified flag. The start button leads to start(), which accepts only after its
 * checks, so request() is meant to be read after that.
 */
#include "burndialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

constexpr int defaultCrf = 20;

} // namespace

// completeBaseName drops only the last suffix: "film.part1.mkv" becomes "film.part1（压制）.mp4" in
// the same folder.
QString defaultBurnOutput(const QString &videoPath)
{
    // An empty path has no base name, and without this test the offered name would consist of the
    // ending alone.
    if (videoPath.isEmpty())
        return {};
    const QFileInfo video(videoPath);
    return video.dir().filePath(video.completeBaseName() + QStringLiteral("（压制）.mp4"));
}

BurnDialog::BurnDialog(const QString &videoPath, QWidget *parent)
    : QDialog(parent), m_video(new QLineEdit(videoPath, this)),
      m_output(new QLineEdit(defaultBurnOutput(videoPath), this)), m_crf(new QSpinBox(this)),
      m_preset(new QComboBox(this)), m_height(new QComboBox(this))
{
    setObjectName(QStringLiteral("burnDialog"));
    setWindowTitle(QStringLiteral("导出压制视频"));
    m_video->setObjectName(QStringLiteral("burnVideo"));
    m_output->setObjectName(QStringLiteral("burnOutput"));
    m_crf->setObjectName(QStringLiteral("burnCrf"));
    m_crf->setRange(burnLowestCrf, burnHighestCrf);
    m_crf->setValue(defaultCrf);
    m_crf->setToolTip(QStringLiteral("越小画质越好、文件越大；18 到 23 较常用"));
    m_preset->setObjectName(QStringLiteral("burnPreset"));
    m_preset->addItems(burnPresets());
    // Selects the entry with this text; if burnPresets() did not contain it, the selection would
    // stay where it was.
    m_preset->setCurrentText(QStringLiteral("medium"));
    m_preset->setToolTip(QStringLiteral("越快压制越快，同样画质下文件越大"));
    m_height->setObjectName(QStringLiteral("burnHeight"));
    // The height travels as item data, with 0 for the original size, so request() does not depend
    // on the displayed text.
    m_height->addItem(QStringLiteral("原始尺寸"), 0);
    for (const int height : offeredHeights())
        m_height->addItem(QStringLiteral("%1p（比原视频小时缩小）").arg(height), height);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("视频："),
                 withBrowseButton(m_video, "burnChooseVideo", &BurnDialog::chooseVideo));
    form->addRow(QStringLiteral("导出到："),
                 withBrowseButton(m_output, "burnChooseOutput", &BurnDialog::chooseOutput));
    form->addRow(QStringLiteral("画质（CRF）："), m_crf);
    form->addRow(QStringLiteral("编码速度（预设）："), m_preset);
    form->addRow(QStringLiteral("尺寸："), m_height);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("开始压制"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("burnStart"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // Connected to start() instead of accept(), so that a failed check leaves the dialog open with
    // its entries.
    connect(buttons, &QDialogButtonBox::accepted, this, &BurnDialog::start);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // textEdited is emitted for the user's typing but not for setText, so chooseVideo() has to
    // call videoChosen() itself.
    connect(m_video, &QLineEdit::textEdited, this, &BurnDialog::videoChosen);
}

// Puts the field and a button into one widget that fits a form row; browse is the member function
// the button runs on this dialog.
QWidget *BurnDialog::withBrowseButton(QLineEdit *field, const char *name,
                                      void (BurnDialog::*browse)())
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    field->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    layout->addWidget(field);
    auto *button = new QPushButton(QStringLiteral("浏览…"), row);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, browse);
    return row;
}

void BurnDialog::chooseVideo()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("选择视频"), QFileInfo(m_video->text()).absolutePath(),
        QStringLiteral(
            "视频 (*.mp4 *.mkv *.mov *.avi *.webm *.flv *.ts *.m2ts *.wmv);;所有文件 (*)"));
    if (path.isEmpty())
        return;
    m_video->setText(path);
    videoChosen();
}

// A new video takes the output along while the output is still the one offered.
void BurnDialog::videoChosen()
{
    // QLineEdit sets the modified flag when the user edits and clears it on setText, so an offered
    // name remains replaceable after each update. An emptied field is filled again even though it
    // was edited.
    if (m_output->text().isEmpty() || !m_output->isModified())
        m_output->setText(defaultBurnOutput(m_video->text()));
}

void BurnDialog::chooseOutput()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("导出到"), m_output->text(),
        QStringLiteral("MP4 视频 (*.mp4);;Matroska 视频 (*.mkv);;QuickTime 视频 (*.mov)"));
    if (path.isEmpty())
        return;
    m_output->setText(path);
    // setText has just cleared the flag; without setting it again, the next change of video would
    // overwrite the chosen output.
    m_output->setModified(true);
    // Remembered for start(), which skips its own question only while the field still holds
    // exactly this path.
    m_confirmedOutput = path;
}

void BurnDialog::start()
{
    const QString video = m_video->text().trimmed();
    const QString output = m_output->text().trimmed();
    // isFile() is false for a missing path and for a folder, so both are refused here.
    if (video.isEmpty() || !QFileInfo(video).isFile()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("请选择要压制的视频文件。"));
        return;
    }
    if (output.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("请填写导出的文件名。"));
        return;
    }
    // Absolute paths are compared, so a relative and a full spelling of the same path count as
    // equal. Burning onto the source would replace the file being read.
    if (QFileInfo(output).absoluteFilePath() == QFileInfo(video).absoluteFilePath()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("导出的文件不能是原视频本身。"));
        return;
    }
    // The save dialog asked already about a file it was given.
    if (QFileInfo::exists(output) && output != m_confirmedOutput &&
        QMessageBox::question(this, windowTitle(),
                              QStringLiteral("%1 已存在，要替换它吗？").arg(output)) !=
            QMessageBox::Yes)
        return;
    accept();
}

// Trims the paths just as start() did, so the values returned are the ones that were checked.
BurnRequest BurnDialog::request() const
{
    BurnRequest request;
    request.videoPath = m_video->text().trimmed();
    request.outputPath = m_output->text().trimmed();
    request.crf = m_crf->value();
    request.preset = m_preset->currentText();
    request.height = m_height->currentData().toInt();
    return request;
}
