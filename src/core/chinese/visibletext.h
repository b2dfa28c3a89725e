#pragma once

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// The characters of a line text that a text rule may read and change, apart from
// what it must never touch: override blocks "{…}", what a drawing (\p1 … \p0)
// draws, SRT's formatting tags (<i>, </font>, …) and the escapes \h. The row
// breaks (a line end, "\N" or "\n") read as '\n' and are kept too.
//
// A rule reads visible() and hands back edits in its positions; apply() makes
// them in the line text. An edit that reaches over a kept part or a row break
// is left out, so a kept part is never cut, and text no edit names stays as it
// was, byte for byte.
class VisibleText
{
public:
    explicit VisibleText(QStringView lineText);

    const QString &visible() const { return m_visible; }

    // [position, position + length) of visible() becomes |replacement|.
    struct Edit
    {
        qsizetype position;
        qsizetype length;
        QString replacement;
    };
    // The stretches of visible() with no kept part or row break inside: an edit
    // within one is always made. [begin, end) each, ascending; none empty.
    std::vector<std::pair<qsizetype, qsizetype>> runs() const;

    // The line text with |edits| made, in ascending order; one that overlaps the
    // edit before it is left out.
    QString apply(QStringView lineText, const std::vector<Edit> &edits) const;

private:
    bool isWhole(const Edit &edit) const;
    qsizetype originOfInsertion(qsizetype position, qsizetype lineSize) const;

    QString m_visible;
    // Where each character of m_visible stands in the line text, and whether a
    // kept part lies between it and the character before.
    std::vector<qsizetype> m_origin;
    std::vector<bool> m_keptBefore;
};
