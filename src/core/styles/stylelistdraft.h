#pragma once

#include "model/subtitledata.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// A document's styles as the style editor changes them, until the editor is saved
// or cancelled: the document itself is not touched before the save, so a cancel
// leaves no trace of what was created, renamed, deleted or edited.
//
// The draft also follows the lines: when a style is renamed, the lines that use it
// take the new name, and so do the resets to it in their texts ("{\r旧名}"); when
// one is deleted, both take the replacement style. A line follows only while no
// other style keeps the old name.
class StyleListDraft
{
public:
    // One line that takes another style name when the draft is applied.
    struct LineStyle
    {
        int row;
        QString styleName;
        friend bool operator==(const LineStyle &, const LineStyle &) = default;
    };

    // One line whose text changes when the draft is applied: its resets name
    // another style.
    struct LineText
    {
        int row;
        QString text;
        friend bool operator==(const LineText &, const LineText &) = default;
    };

    StyleListDraft() = default;
    // |lines| are the document's lines, read when the draft counts or moves them.
    StyleListDraft(StyleList styles, LineList lines);

    const StyleList &styles() const { return m_styles; }
    qsizetype size() const { return m_styles.size(); }
    bool changesStyles() const { return m_styles != m_original; }

    // Whether |name| may name a new style, or the style at |renamed| when it is
    // given: an acceptable name that no other style holds.
    bool isNameAvailable(QStringView name, qsizetype renamed = -1) const;

    // Appends a style and returns its index.
    qsizetype create(const QString &name, const QString &value);
    void rename(qsizetype index, const QString &name);
    void setValue(qsizetype index, const QString &value);
    // Removes the style at |index|; the lines that use it take |replacement|.
    void remove(qsizetype index, const QString &replacement);

    // How many lines use the style at |index|, as theirs or in a reset, and would
    // lose it if it were deleted.
    qsizetype linesUsing(qsizetype index) const;

    // The lines whose style name changes when the draft is applied, in row order.
    std::vector<LineStyle> lineStyleChanges() const;
    // The lines whose text changes when the draft is applied, in row order.
    std::vector<LineText> lineTextChanges() const;
    // The undo step name of those changes: that of the last rename ("重命名样式") or
    // deletion ("删除样式") that moved lines.
    QString lineStepName() const { return m_lineStepName; }

private:
    bool isValidIndex(qsizetype index) const { return index >= 0 && index < m_styles.size(); }
    bool isNameHeldByAnother(const QString &name, qsizetype except) const;
    QString currentName(const QString &lineStyle) const;
    qsizetype countLinesNamed(const QString &name) const;
    // Lines that now use |from| use |to|, as their style or in their resets;
    // returns whether any did.
    bool moveLines(const QString &from, const QString &to);
    bool moveLineStyles(const QString &from, const QString &to);
    bool moveResets(const QString &from, const QString &to);

    StyleList m_original;
    StyleList m_styles;
    LineList m_lines;
    // A style name that lines used when the editor opened -> the name they use now.
    QHash<QString, QString> m_lineStyles;
    // The lines' texts as the draft has them.
    QStringList m_texts;
    QString m_lineStepName;
};
