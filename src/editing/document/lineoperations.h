#pragma once

#include "model/subtitledata.h"
#include "rules/lineinsertion.h"

#include <QString>

#include <optional>
#include <vector>

class SubtitleDocument;

// The line operations of the 字幕 menu, applied to a document. Each is one undo
// step of its own, named as the menu names the action (a line's number is its
// position from 1, so nothing is renumbered).
// Each changes nothing, and adds no step, when it cannot act. Rows are positions
// in the document's list; the rules are in core/rules.
namespace LineOperations {

// Rows first..last inclusive; empty when last < first.
struct RowSpan
{
    int first = 0;
    int last = -1;
    bool isEmpty() const { return last < first; }
    friend bool operator==(const RowSpan &, const RowSpan &) = default;
};

// 在前面插入 / 在后面插入: an empty line next to |currentRow| (-1 for none).
// Returns its row.
int insertEmptyLine(SubtitleDocument &document, int currentRow, LineInsertion::Side side);

// The lines at |rows|, for the clipboard.
LineList linesAt(const SubtitleDocument &document, const std::vector<int> &rows);
// 剪切: removes the lines at |rows|; returns the row to select next.
int cutLines(SubtitleDocument &document, const std::vector<int> &rows);
// 粘贴: |lines| after |currentRow|, or at the end when it is -1. Returns their rows.
RowSpan pasteLines(SubtitleDocument &document, LineList lines, int currentRow);

// 拆分字幕: the line at |row| in two at |position| of its text (LineSplit). Returns
// the row of the first half; -1 when there is no such line.
int splitLine(SubtitleDocument &document, int row, qsizetype position,
              std::optional<qint64> at = {});
// 合并字幕: consecutive rows as one line. Returns its row; -1 when |rows| is not a
// run of two or more consecutive rows.
int joinLines(SubtitleDocument &document, const std::vector<int> &rows);
// 合并为双语: exactly two consecutive rows as one two-row line; otherwise -1.
int joinBilingual(SubtitleDocument &document, const std::vector<int> &rows);

// 按开始时间排序: every line, stable. Returns the rows the lines came from, in
// their new order; empty, with no step, when they were in order.
std::vector<int> sortByStartTime(SubtitleDocument &document);

// 设置样式 / 设置说话人 / 设置特效: |property| (StyleName, Actor or CurrentScroll)
// of the lines at |rows| set to |value|. Returns how many lines changed.
int setProperty(SubtitleDocument &document, const std::vector<int> &rows,
                SubtitleModel::Property property, const QString &value);
// 清除特效标签: the override blocks removed from the texts at |rows|. Returns how
// many lines changed.
int clearOverrideTags(SubtitleDocument &document, const std::vector<int> &rows);

// The step names.
QString insertStepName(LineInsertion::Side side);
QString propertyStepName(SubtitleModel::Property property);

} // namespace LineOperations
