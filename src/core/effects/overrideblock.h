#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The override block at the head of a line's text as the line effect editor sees
// it: "{", override tags, "}". The editor works on the block alone; the document
// cuts the block out of the line text and puts the edited one back.
namespace OverrideBlock {

// Where a line text's block lies, braces included.
struct Span
{
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const Span &, const Span &) = default;
};

// The block at the very start of a line text, from its "{" through the first "}"
// after it. A block further on is not the line's: in a bilingual line
// ("中文\N{\r英文}English") it sets the second row's look, so the editor never
// takes it, and a text that does not start with a block has none. A "{" with no
// "}" after it opens no block either. A block that holds a backslash starting no
// tag (one ending in "\}", or holding "\\") is not one the editor can safely add
// to, so the text counts as having no block and keeps that one as it stands.
std::optional<Span> find(QStringView lineText);

// The block text the editor is given: the block, or an empty text when the line
// text has none.
QString extract(QStringView lineText);

// The line text with its start block (if any) replaced by |block|; blocks further
// on stay where they are. An empty |block| therefore just removes the old one.
QString putBack(QStringView lineText, QStringView block);

// The block the editor starts from: the given text when it has two or more
// characters, otherwise an empty block "{}".
QString fromEditorInput(const QString &given);

// What the block field shows for a block: the block itself, but nothing for an
// empty block, so that handing back an untouched empty block gives no block.
QString fieldText(const QString &block);

// The text handed back to the document: the field's text without white space or
// line breaks at either end. Text typed into the field by hand counts as well.
QString handBack(const QString &fieldText);

} // namespace OverrideBlock
