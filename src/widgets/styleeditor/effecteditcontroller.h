#pragma once

#include "model/styleentry.h"
#include "styles/stylelistdraft.h"
#include "stylevalues/stylecontrolvalues.h"

#include <QDialog>
#include <QFont>

#include <memory>

namespace Ui {
class EffectEditController;
}
class QFontDialog;
class SubtitleDocument;

// The style editor: a dialog shown window-modal over a document window, in which
// the document's styles are chosen, edited, created, renamed and deleted, with a
// preview of the font.
//
// Everything is done on a draft of the document's styles. doSave() keeps the values
// on screen in the style shown and hands the draft to the document: the styles,
// and the lines that follow a renamed or deleted style, as one undo step when any
// line changes. doCancel() drops the draft, so the document is as it was when the
// editor opened. Values kept in the draft for one style survive picking another.
//
// A new style starts with the values on screen and is shown at once. After a
// deletion the style now selected is shown. Deleting a style that lines use first
// asks which style they should use instead.
class EffectEditController : public QDialog
{
    Q_OBJECT

public:
    explicit EffectEditController(QWidget *parent = nullptr);
    ~EffectEditController() override;

    // Hands over the document whose styles are edited (which must outlive the
    // editor) and the index, as decimal text, of the style to show first.
    void transPortValue(SubtitleDocument *document, const QString &popIndex);
    // Shows the editor window-modal over |window| and returns at once; finished()
    // fires when the editor is left by doSave() or doCancel(). The index is not
    // used: the style shown first is the one handed to transPortValue().
    void edit(int index, QWidget *window);
    // True unless the editor was left through doCancel().
    bool wasCancelled() const { return m_cancelled; }
    // The styles as edited so far (nothing before transPortValue()).
    const StyleList &arrayStyle() const { return m_draft.styles(); }

    // The values the controls show.
    StyleControlValues valuesOnScreen() const;
    Ui::EffectEditController *ui() const { return m_ui.get(); }

signals:
    // A save changed the document's styles without an undo step.
    void styleListEdited();

public slots:
    void changPopSelectedIndex();
    void doSave();
    void doCancel();
    void createStyle();
    void doRenameStyle();
    void delStyle();
    void controlTextDidChange();
    void setFont();
    void changeFont(const QFont &font);
    void test();
    void doMainAlpha();
    void doBorderAlpha();
    void doShadowAlpha();

    void reject() override;

private:
    QFont fontOnScreen() const;
    void connectControls();
    void connectPreview();
    void windowDidLoad();
    void changPopBindValue();
    void keepValuesOnScreen();
    void showStyle(qsizetype index);
    void askAndDelete(qsizetype index);
    void deleteStyle(qsizetype index, const QString &replacement);
    void applyDraft();
    QString shownValue() const;
    void showValues(const StyleControlValues &values);
    void reloadStyles();
    void showStyleEdit(const QString &label);
    void hiddenStyleEdit();
    void followAlphaText();

    std::unique_ptr<Ui::EffectEditController> m_ui;
    SubtitleDocument *m_document = nullptr;
    StyleListDraft m_draft;
    qsizetype m_shownStyleIndex = 0; // the style shown and edited, in the draft list
    bool m_cancelled = true;
    bool m_createOrConfirm = true;
    bool m_loaded = false;
    QFontDialog *m_fontPanel = nullptr;
};
