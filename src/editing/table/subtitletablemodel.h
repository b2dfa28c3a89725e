#pragma once

#include <QAbstractTableModel>

class LineMarks;
class SubtitleDocument;

// Shows a document's lines in list order: number, start, end, style, effect, the
// ASS event values (layer, actor, margins; the window may hide them), text.
// Edits made in cells go through the document, so they are recorded for undo.
// A comment line is shown dimmed and in italics.
class SubtitleTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        NumberColumn,
        StartColumn,
        EndColumn,
        StyleColumn,
        EffectColumn,
        LayerColumn,
        ActorColumn,
        MarginLColumn,
        MarginRColumn,
        MarginVColumn,
        TextColumn,
        ColumnCount
    };

    explicit SubtitleTableModel(SubtitleDocument *document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Columns holding a number (layer, margins), and the largest each takes.
    static bool isNumberColumn(int column);
    static int maxNumberIn(int column);

    // Lines that |marks| names problems for get a mark in the number column and a
    // tool tip naming them; refreshLineMarks() after the marks of rows changed.
    void setLineMarks(const LineMarks *marks) { m_marks = marks; }
    void refreshLineMarks(int first, int last);

private:
    // A start or end goes through LineTiming: one undo step, or refused.
    bool setTime(const QModelIndex &index, const QString &time);
    bool definesStyle(const QString &name) const;
    // A style cell naming a style the script does not define is shown in red,
    // with a tool tip saying so.
    QVariant undefinedStyleMark(const QModelIndex &index, int role) const;

    QVariant lineMark(const QModelIndex &index, int role) const;

    SubtitleDocument *m_document;
    const LineMarks *m_marks = nullptr;
};
