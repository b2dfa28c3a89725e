/*
 * Lets the user set up the post-processing rules, keep them as named presets and see the effect
 * before applying it. The controls are the only store of the current values: settings() reads
 * them, showSettings() fills them, and presets pass through these two. Any change to a rule or to
 * the scope leads to refreshPreview(), which runs the same pass() the caller uses after
 * acceptance, so preview and result come from one calculation. The constructor fills the controls
 * before connecting them and then counts once.
 */
#include "postprocessdialog.h"

#include "model/usersettings.h"
#include "timing/postprocesspresets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QCheckBox *checkBox(const QString &text, const char *name, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Puts the widgets side by side in a holder, which becomes their parent through its layout. The
// stretch at the end keeps them to the left at their natural width.
QWidget *row(std::initializer_list<QWidget *> widgets, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return holder;
}

QLabel *label(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

} // namespace

PostProcessDialog::PostProcessDialog(Input input, QWidget *parent)
    : QDialog(parent), m_input(std::move(input))
{
    setObjectName(QStringLiteral("postProcessDialog"));
    setWindowTitle(QStringLiteral("时间轴后处理"));
    auto *layout = new QVBoxLayout(this);

    m_presets = new QComboBox(this);
    m_presets->setObjectName(QStringLiteral("presetBox"));
    auto *save = new QPushButton(QStringLiteral("保存预设…"), this);
    save->setObjectName(QStringLiteral("savePresetButton"));
    auto *remove = new QPushButton(QStringLiteral("删除预设"), this);
    remove->setObjectName(QStringLiteral("removePresetButton"));
    layout->addWidget(row({label(QStringLiteral("预设："), this), m_presets, save, remove}, this));

    auto *form = new QFormLayout;
    layout->addLayout(form);
    buildRules(form);

    // More than one selected row suggests that the selection is meant, so it becomes the starting
    // scope. With a single row the start is all lines, yet the selection can still be chosen; with
    // none it is disabled.
    m_selected = new QRadioButton(QStringLiteral("选中的字幕"), this);
    m_selected->setObjectName(QStringLiteral("scopeSelected"));
    m_all = new QRadioButton(QStringLiteral("全部字幕"), this);
    m_all->setObjectName(QStringLiteral("scopeAll"));
    (m_input.selectedRows.size() > 1 ? m_selected : m_all)->setChecked(true);
    m_selected->setEnabled(!m_input.selectedRows.isEmpty());
    layout->addWidget(row({label(QStringLiteral("范围："), this), m_selected, m_all}, this));

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("previewLabel"));
    m_preview->setWordWrap(true);
    layout->addWidget(m_preview);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("应用"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    UserSettings store;
    // Has to come before choosePreset(), which works on whatever name the box shows.
    refreshPresets(PostProcessPresets::lastUsed(store));
    choosePreset();
    // activated comes only from the user's own choice, not from setCurrentText(), so refilling the
    // list does not load a preset. Code that wants the values loaded calls choosePreset() itself.
    connect(m_presets, &QComboBox::activated, this, &PostProcessDialog::choosePreset);
    connect(save, &QPushButton::clicked, this, &PostProcessDialog::savePreset);
    connect(remove, &QPushButton::clicked, this, &PostProcessDialog::removePreset);
    // Connected only after the first preset is shown, so that filling the controls does not run
    // the pass once for each changed value.
    for (QCheckBox *box : {m_leadIn, m_leadOut, m_link, m_snap, m_minDuration})
        connect(box, &QCheckBox::toggled, this, &PostProcessDialog::refreshPreview);
    // The boxes sit inside row holders by now; findChildren() searches the whole tree below the
    // dialog and still reaches them, so a new spin box made by addSpin() is picked up here without
    // further work.
    for (QSpinBox *spin : findChildren<QSpinBox *>())
        connect(spin, &QSpinBox::valueChanged, this, &PostProcessDialog::refreshPreview);
    // Changing the scope toggles both buttons, so the preview is counted twice; the second count
    // sees the final state.
    for (QRadioButton *scope : {m_selected, m_all})
        connect(scope, &QRadioButton::toggled, this, &PostProcessDialog::refreshPreview);
    refreshPreview();
}

// Values start at 0 and stop at |maximum|. A preset value beyond that is cut to the range when
// shown: a lead-in of 6000 appears as 5000, and settings() then returns 5000.
QSpinBox *PostProcessDialog::addSpin(const char *name, int maximum, const QString &suffix)
{
    auto *spin = new QSpinBox(this);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, maximum);
    spin->setSuffix(suffix);
    return spin;
}

// Creates every rule control, so it must run before anything that reads or fills them. A new rule
// needs its line in settings() and showSettings() too, and its checkbox in the constructor's list
// of connections.
void PostProcessDialog::buildRules(QFormLayout *form)
{
    const QString ms = QStringLiteral(" 毫秒");
    m_leadIn = checkBox(QStringLiteral("起始提前"), "leadInCheck", this);
    m_leadInMs = addSpin("leadInSpin", 5000, ms);
    form->addRow(m_leadIn, m_leadInMs);
    m_leadOut = checkBox(QStringLiteral("结束延后"), "leadOutCheck", this);
    m_leadOutMs = addSpin("leadOutSpin", 5000, ms);
    form->addRow(m_leadOut, m_leadOutMs);
    m_link = checkBox(QStringLiteral("连接相邻字幕"), "linkCheck", this);
    m_linkThreshold = addSpin("linkThresholdSpin", 10000, ms);
    m_linkGapFrames = addSpin("linkGapFramesSpin", 100, QStringLiteral(" 帧"));
    form->addRow(m_link, row({label(QStringLiteral("间隔不超过"), this), m_linkThreshold,
                              label(QStringLiteral("时，留出"), this), m_linkGapFrames},
                             this));
    m_snap = checkBox(QStringLiteral("吸附到关键帧"), "snapCheck", this);
    m_startBefore = addSpin("startBeforeSpin", 5000, ms);
    m_startAfter = addSpin("startAfterSpin", 5000, ms);
    m_endBefore = addSpin("endBeforeSpin", 5000, ms);
    m_endAfter = addSpin("endAfterSpin", 5000, ms);
    form->addRow(m_snap, row({label(QStringLiteral("开始：前"), this), m_startBefore,
                              label(QStringLiteral("后"), this), m_startAfter},
                             this));
    // A second row of the same snapping rule; the empty label keeps it lined up under the checkbox
    // above.
    form->addRow(QString(), row({label(QStringLiteral("结束：前"), this), m_endBefore,
                                 label(QStringLiteral("后"), this), m_endAfter},
                                this));
    m_minDuration = checkBox(QStringLiteral("最短时长"), "minDurationCheck", this);
    m_minDurationMs = addSpin("minDurationSpin", 20000, ms);
    form->addRow(m_minDuration, m_minDurationMs);
}

// Values are returned even for rules whose box is not ticked, so a saved preset keeps the numbers
// of rules that are switched off.
PostProcessSettings PostProcessDialog::settings() const
{
    PostProcessSettings s;
    s.leadIn = m_leadIn->isChecked();
    s.leadInMs = m_leadInMs->value();
    s.leadOut = m_leadOut->isChecked();
    s.leadOutMs = m_leadOutMs->value();
    s.link = m_link->isChecked();
    s.linkThresholdMs = m_linkThreshold->value();
    s.linkGapFrames = m_linkGapFrames->value();
    s.snapToKeyframes = m_snap->isChecked();
    s.startBeforeMs = m_startBefore->value();
    s.startAfterMs = m_startAfter->value();
    s.endBeforeMs = m_endBefore->value();
    s.endAfterMs = m_endAfter->value();
    s.minDuration = m_minDuration->isChecked();
    s.minDurationMs = m_minDurationMs->value();
    return s;
}

// Must cover the same fields as settings(), or a preset would lose a value between saving and
// loading. Once the constructor has connected the controls, each one that really changes sets off
// a fresh preview.
void PostProcessDialog::showSettings(const PostProcessSettings &s)
{
    m_leadIn->setChecked(s.leadIn);
    m_leadInMs->setValue(int(s.leadInMs));
    m_leadOut->setChecked(s.leadOut);
    m_leadOutMs->setValue(int(s.leadOutMs));
    m_link->setChecked(s.link);
    m_linkThreshold->setValue(int(s.linkThresholdMs));
    m_linkGapFrames->setValue(s.linkGapFrames);
    m_snap->setChecked(s.snapToKeyframes);
    m_startBefore->setValue(int(s.startBeforeMs));
    m_startAfter->setValue(int(s.startAfterMs));
    m_endBefore->setValue(int(s.endBeforeMs));
    m_endAfter->setValue(int(s.endAfterMs));
    m_minDuration->setChecked(s.minDuration);
    m_minDurationMs->setValue(int(s.minDurationMs));
}

void PostProcessDialog::choosePreset()
{
    UserSettings store;
    const QString name = m_presets->currentText();
    // A name with no stored values leaves the controls as they are, though it is still noted as
    // last used.
    if (const auto values = PostProcessPresets::load(store, name))
        showSettings(*values);
    PostProcessPresets::setLastUsed(store, name);
}

void PostProcessDialog::savePreset()
{
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("保存预设"), QStringLiteral("预设名称："),
                              QLineEdit::Normal, m_presets->currentText(), &ok)
            .trimmed();
    // Cancelling, or a name of nothing but spaces, saves nothing; the name was trimmed just above.
    if (!ok || name.isEmpty())
        return;
    UserSettings store;
    PostProcessPresets::save(store, name, settings());
    PostProcessPresets::setLastUsed(store, name);
    // The list is rebuilt to take in the new name. The values need no loading, since they were
    // just read from the controls.
    refreshPresets(name);
}

void PostProcessDialog::removePreset()
{
    UserSettings store;
    PostProcessPresets::remove(store, m_presets->currentText());
    // The removed name is gone from the list, so the default preset takes its place; its values
    // must be loaded by the call that follows.
    refreshPresets(PostProcessPresets::defaultName);
    choosePreset();
}

void PostProcessDialog::refreshPresets(const QString &current)
{
    UserSettings store;
    m_presets->clear();
    m_presets->addItems(PostProcessPresets::names(store));
    // The box is not editable, so a name missing from the list changes nothing and the first entry
    // stays chosen.
    m_presets->setCurrentText(current);
}

// Only the radio button decides: the selected rows are those handed in when the dialog was opened,
// not the table's selection now.
QList<int> PostProcessDialog::rows() const
{
    if (m_selected->isChecked())
        return m_input.selectedRows;
    return TimingPasses::allRows(*m_input.lines);
}

// Calculated from the caller's own lines on each call. The pointer in m_input is not checked, so
// it must be set and the lines must outlive the dialog.
PostProcessPass PostProcessDialog::pass() const
{
    return postProcessLines(*m_input.lines, rows(), settings(), m_input.keyframesMs, m_input.rate);
}

void PostProcessDialog::refreshPreview()
{
    const PostProcessPass preview = pass();
    const PostProcessResult &c = preview.counts;
    // Each arg() fills the lowest marker still open, so the order of the calls has to follow the
    // numbers in the text.
    QString text = QStringLiteral("将改动 %1 条字幕：起始提前 %2 条，结束延后 %3 条，连接 %4 条，"
                                  "关键帧吸附 %5 条，最短时长 %6 条")
                       .arg(preview.result.changes.size())
                       .arg(c.leadInChanged)
                       .arg(c.leadOutChanged)
                       .arg(c.linkChanged)
                       .arg(c.keyframeChanged)
                       .arg(c.minDurationChanged);
    // Shown whether or not snapping is ticked, so the user learns beforehand that there is nothing
    // to snap to.
    if (m_input.keyframesMs.empty())
        text += QStringLiteral("（没有关键帧）");
    // Lines the pass had to leave alone are mentioned only when there are some.
    if (preview.result.leftOut > 0)
        text += QStringLiteral("；%1 条字幕不改动（时间无效或结束会早于开始）")
                    .arg(preview.result.leftOut);
    m_preview->setText(text);
}
