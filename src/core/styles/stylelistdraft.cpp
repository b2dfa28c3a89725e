/*
 * Gathers style edits without altering the lines it was given: a rename or deletion changes the
 * style list, then passes the old and the new name on to the lines. Line styles are tracked as a
 * map from the name in m_lines to the current one, while reset names are rewritten in m_texts, a
 * copy of the texts with the same row numbers. The change lists come from comparing both with
 * m_lines.
 */
#include "stylelistdraft.h"

#include "styleeditorrules.h"
#include "stylereset.h"

#include <algorithm>

namespace {

const QString renamedStep = QStringLiteral("重命名样式");
const QString deletedStep = QStringLiteral("删除样式");

} // namespace

// m_original is declared before m_styles, so it takes its copy before |styles| is moved from.
StyleListDraft::StyleListDraft(StyleList styles, LineList lines)
    : m_original(styles), m_styles(std::move(styles)), m_lines(std::move(lines))
{
    m_texts.reserve(m_lines.size());
    for (const SubtitleModel &line : m_lines)
        m_texts.append(line.SubtitleString());
}

bool StyleListDraft::isNameAvailable(QStringView name, qsizetype renamed) const
{
    return StyleEditorRules::isAcceptableStyleName(name) &&
           !isNameHeldByAnother(name.toString(), renamed);
}

qsizetype StyleListDraft::create(const QString &name, const QString &value)
{
    m_styles.append({name, value});
    return m_styles.size() - 1;
}

void StyleListDraft::rename(qsizetype index, const QString &name)
{
    if (!isValidIndex(index) || m_styles[index].key == name)
        return;
    const QString old = m_styles[index].key;
    m_styles[index].key = name;
    // The style has its new name by now, so -1, which excludes no index, finds just the other
    // holders of the old one: with two styles called A, renaming one leaves the lines with the
    // second.
    if (!isNameHeldByAnother(old, -1) && moveLines(old, name))
        m_lineStepName = renamedStep;
}

void StyleListDraft::setValue(qsizetype index, const QString &value)
{
    if (isValidIndex(index))
        m_styles[index].value = value;
}

void StyleListDraft::remove(qsizetype index, const QString &replacement)
{
    if (!isValidIndex(index))
        return;
    const QString old = m_styles.takeAt(index).key;
    if (!isNameHeldByAnother(old, -1) && moveLines(old, replacement))
        m_lineStepName = deletedStep;
}

qsizetype StyleListDraft::linesUsing(qsizetype index) const
{
    if (!isValidIndex(index) || isNameHeldByAnother(m_styles[index].key, index))
        return 0;
    return countLinesNamed(m_styles[index].key);
}

std::vector<StyleListDraft::LineText> StyleListDraft::lineTextChanges() const
{
    std::vector<LineText> changes;
    for (int row = 0; row < m_lines.size(); ++row) {
        if (m_texts.at(row) != m_lines.at(row).SubtitleString())
            changes.push_back({row, m_texts.at(row)});
    }
    return changes;
}

std::vector<StyleListDraft::LineStyle> StyleListDraft::lineStyleChanges() const
{
    std::vector<LineStyle> changes;
    if (m_lineStyles.isEmpty())
        return changes;
    for (int row = 0; row < m_lines.size(); ++row) {
        const QString &name = m_lines.at(row).StyleName();
        const auto moved = m_lineStyles.constFind(name);
        // A renamed to B and back to A leaves the entry A -> A, which is no change for the line.
        if (moved != m_lineStyles.cend() && *moved != name)
            changes.push_back({row, *moved});
    }
    return changes;
}

bool StyleListDraft::isNameHeldByAnother(const QString &name, qsizetype except) const
{
    for (qsizetype i = 0; i < m_styles.size(); ++i) {
        if (i != except && m_styles.at(i).key == name)
            return true;
    }
    return false;
}

QString StyleListDraft::currentName(const QString &lineStyle) const
{
    return m_lineStyles.value(lineStyle, lineStyle);
}

qsizetype StyleListDraft::countLinesNamed(const QString &name) const
{
    qsizetype count = 0;
    for (int row = 0; row < m_lines.size(); ++row) {
        // A line that uses the name both as its style and in a reset counts once.
        if (currentName(m_lines.at(row).StyleName()) == name ||
            StyleReset::names(m_texts.at(row), name))
            ++count;
    }
    return count;
}

bool StyleListDraft::moveLines(const QString &from, const QString &to)
{
    if (from == to)
        return false;
    // Both run before the results are joined; called inside the ||, the resets would be skipped
    // once a line style had moved.
    const bool styles = moveLineStyles(from, to);
    const bool resets = moveResets(from, to);
    return styles || resets;
}

bool StyleListDraft::moveResets(const QString &from, const QString &to)
{
    bool moved = false;
    for (QString &text : m_texts) {
        if (StyleReset::names(text, from)) {
            text = StyleReset::renamed(text, from, to);
            moved = true;
        }
    }
    return moved;
}

bool StyleListDraft::moveLineStyles(const QString &from, const QString &to)
{
    const bool used = std::any_of(m_lines.cbegin(), m_lines.cend(), [&](const SubtitleModel &line) {
        return currentName(line.StyleName()) == from;
    });
    if (!used)
        return false;
    // Follows earlier moves to the newest name: A to B, then B to C, turns A -> B into A -> C.
    for (QString &now : m_lineStyles) {
        if (now == from)
            now = to;
    }
    // An existing entry for |from| tells where the lines first named so have gone, so it must
    // stay: after A became B, moving the lines of a newer A must not pull those away from B.
    if (!m_lineStyles.contains(from))
        m_lineStyles.insert(from, to);
    return true;
}
