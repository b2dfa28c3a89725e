/*
 * Lets the user set the punctuation rules, previews their effect and writes it to the document on
 * acceptance. A local settings object is the shared state: each control writes its part of it and
 * calls refresh(), whose callback corrects the texts with the settings as they then stand. The
 * settings are stored only when the dialog is accepted, so cancelling drops them together with the
 * changes.
 */
#include "punctuationdialog.h"

#include "changepreview.h"

#include "app/document.h"
#include "chinese/chinesepunctuation.h"
#include "chinese/textchangestep.h"
#include "document/subtitledocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace {

// Ties a checkbox to the flag it sets; the pointer to member lets one loop build and connect all
// the boxes.
struct RuleBox
{
    const char *objectName;
    const char *label;
    bool PunctuationSettings::*setting;
};

const RuleBox ruleBoxes[] = {
    {"dropRowFinalBox", "去掉行末的，。、；：（保留？！…）", &PunctuationSettings::dropRowFinal},
    {"fullWidthBox", "汉字旁的半角 , . ? ! : ; ( ) 改为全角",
     &PunctuationSettings::fullWidthBesideHan},
    {"ellipsisBox", "... 和 。。。 改为 ……", &PunctuationSettings::ellipsis},
    {"markRunsBox", "整理 ·、—— 和 ～", &PunctuationSettings::markRuns},
    {"noBlankBox", "去掉汉字与全角标点之间的空格", &PunctuationSettings::noBlankBesideFullWidth},
};

// The index is set before the caller connects anything, so setting it starts no refresh.
QComboBox *choiceBox(const char *objectName, const QStringList &items, int current)
{
    auto *box = new QComboBox;
    box->setObjectName(QString::fromLatin1(objectName));
    box->addItems(items);
    box->setCurrentIndex(current);
    return box;
}

} // namespace

namespace PunctuationDialog {

int run(Document *window)
{
    SubtitleDocument *document = window->subtitles();
    PunctuationSettings settings = PunctuationSettings::load();
    // settings is captured by reference, which is how edits made by the controls below reach the
    // next preview.
    ChangePreviewDialog dialog(
        QStringLiteral("标点修正"), document->array(), window->selectedRows(),
        [&](const std::vector<int> &rows) {
            return changedTexts(document->array(), rows, [&](const QString &text) {
                return ChinesePunctuation::corrected(text, settings);
            });
        },
        window);
    dialog.setObjectName(QStringLiteral("punctuationDialog"));
    for (const RuleBox &rule : ruleBoxes) {
        auto *box = new QCheckBox(QString::fromUtf8(rule.label));
        box->setObjectName(QString::fromLatin1(rule.objectName));
        box->setChecked(settings.*rule.setting);
        // The member pointer is copied into the slot, since rule ends with its loop turn while the
        // slot runs later.
        QObject::connect(box, &QCheckBox::toggled, &dialog, [&, setting = rule.setting](bool on) {
            settings.*setting = on;
            dialog.refresh();
        });
        dialog.optionsLayout()->addWidget(box);
    }
    // The items must stand in the order of the LatinSpacing values, as the index is cast straight
    // to the enum: picking the second item, index 1, stores LatinSpacing(1). The quote box below
    // works the same way with QuoteStyle.
    auto *spacing = choiceBox(
        "latinSpacingBox", {QStringLiteral("不变"), QStringLiteral("添加"), QStringLiteral("去掉")},
        int(settings.latinSpacing));
    QObject::connect(spacing, &QComboBox::currentIndexChanged, &dialog, [&](int index) {
        settings.latinSpacing = PunctuationSettings::LatinSpacing(index);
        dialog.refresh();
    });
    auto *quotes = choiceBox("quoteStyleBox",
                             {QStringLiteral("不变"), QStringLiteral("“”"), QStringLiteral("「」")},
                             int(settings.quoteStyle));
    QObject::connect(quotes, &QComboBox::currentIndexChanged, &dialog, [&](int index) {
        settings.quoteStyle = PunctuationSettings::QuoteStyle(index);
        dialog.refresh();
    });
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("中西文空格："), spacing);
    form->addRow(QStringLiteral("引号："), quotes);
    dialog.optionsLayout()->addLayout(form);
    // The first preview, made once all controls hold the loaded settings.
    dialog.refresh();
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // Stored before the changes are applied, so the choices are kept even when no line needed
    // changing.
    settings.store();
    return applyTextChanges(*document, dialog.changes(), QStringLiteral("标点修正"));
}

} // namespace PunctuationDialog
