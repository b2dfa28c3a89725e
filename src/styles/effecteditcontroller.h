#pragma once

#include "model/styleentry.h"
#include "stylecontrolvalues.h"

#include <QDialog>
#include <QFont>

#include <memory>

namespace Ui {
class EffectEditController;
}
class QFontDialog;

// The style editor: a dialog shown window-modal over a document window, in which
// the document's styles are chosen, edited, created, renamed and deleted, with a
// preview of the font.
//
// It works on the document's own style list, not on a copy: creating, renaming
// and deleting act on the list at once and stay when the editor is cancelled;
// doSave() writes the values on screen into the style selected in the pop-up and
// closes the editor; doCancel() closes it and drops unsaved value edits.
// styleListEdited fires after every change to the list; nothing is recorded for
// undo.
//
// After a style is created or deleted, the values on screen still belong to the
// style shown before, and a save writes them into the style now selected: this is
// how a new style, which holds the placeholder value "df", gets its first values.
class EffectEditController : public QDialog
{
    Q_OBJECT

public:
    explicit EffectEditController(QWidget *parent = nullptr);
    ~EffectEditController() override;

    // Hands over the list to edit (which must outlive the editor) and the index,
    // as decimal text, of the style to show first.
    void transPortValue(StyleList &list, const QString &popIndex);
    // Shows the editor window-modal over |window| and returns at once; finished()
    // fires when the editor is left by doSave() or doCancel(). The index is not
    // used: the style shown first is the one handed to transPortValue().
    void edit(int index, QWidget *window);
    // True unless the editor was left through doCancel().
    bool wasCancelled() const { return m_cancelled; }
    StyleList &arrayStyle() const { return *m_arrayStyle; }

    // The values the controls show.
    StyleControlValues valuesOnScreen() const;
    Ui::EffectEditController *ui() const { return m_ui.get(); }

signals:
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
    void connectControls();
    void windowDidLoad();
    void changPopBindValue();
    void showValues(const StyleControlValues &values);
    void reloadStyles();
    void showStyleEdit(const QString &label);
    void hiddenStyleEdit();
    void followAlphaText();

    std::unique_ptr<Ui::EffectEditController> m_ui;
    StyleList m_ownStyles;
    StyleList *m_arrayStyle = &m_ownStyles;
    qsizetype m_popSelectBool = 0;
    bool m_cancelled = true;
    bool m_createOrConfirm = true;
    bool m_loaded = false;
    QFontDialog *m_fontPanel = nullptr;
};
