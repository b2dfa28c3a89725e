#pragma once

#include "files/documentfile.h"
#include "lineeditrecord.h"
#include "model/subtitledata.h"

#include <QObject>
#include <QString>

class QUndoStack;

// The data of one open subtitle document: its lines, styles and header values,
// with the undo history of its lines.
//
// Every change to the line list goes through insertLines(), removeLines() or
// setLineValues() (and their one-line forms). Each is applied at once and
// recorded into the current edit step. All edits made while one event is handled
// form one step: a step opens with the first edit and closes when control returns
// to the event loop, or explicitly with an EditStepScope. A closed step becomes
// one entry on the undo stack, named by the last name set within it ("新建字幕",
// "删除字幕" or "编辑章节"), or by the name a user action gives it (nameStep()).
//
// Styles, header values and kept sections change only through their setters,
// which announce the change and remember it as unsaved until the next save; they
// have no undo step, except styles through replaceStyles().
//
// The document also owns the facts about its file (DocumentFile): the window
// shows them and sends the user's choices here.
class SubtitleDocument : public QObject
{
    Q_OBJECT

public:
    explicit SubtitleDocument(QObject *parent = nullptr);
    ~SubtitleDocument() override;

    const LineList &array() const { return m_data.array; }
    const SubtitleModel &line(int row) const { return m_data.array.at(row); }
    int lineCount() const { return int(m_data.array.size()); }

    const StyleList &arraStyle() const { return m_data.arraStyle; }
    const ScriptInfo &scriptInfo() const { return m_data.scriptInfo; }
    // The script's sections the editor does not read, written back as they came.
    const QList<KeptSection> &keptSections() const { return m_data.keptSections; }
    const SubtitleData &data() const { return m_data; }

    // Each replaces its part without an undo step (replaceStyles() makes one),
    // announces the change and marks the document edited; the same value again is
    // no change.
    void setStyles(StyleList styles);
    void setScriptInfo(ScriptInfo info);
    void setKeptSections(QList<KeptSection> sections);

    QUndoStack *undoStack() const { return m_undoStack; }

    const DocumentFile &file() const { return m_file; }
    void setSaveEncoding(OutputEncoding encoding);
    // Makes a file that was read the document's contents, as read from |file|:
    // its lines, styles and header values, with a fresh undo history and nothing
    // unsaved. Announces the reset of the lines, the styles and the header.
    void replaceContents(SubtitleData data, DocumentFile file);
    // After the contents were written to |path| in |format|: that is the file now,
    // and nothing is unsaved.
    void markSaved(const QString &path, SubtitleFormat format);
    // Whether anything changed since the file was read or saved.
    bool isEdited() const;
    // Marks a change that has no undo step (styles, header values) as unsaved.
    void markEdited();

    // Replaces the whole list without recording anything (reading a file).
    void setArray(LineList lines);

    // Recorded primitives.
    void insertObject(const SubtitleModel &line, int row);
    void removeObjectFromArrayAtIndex(int row);
    void insertLines(std::vector<int> rows, LineList lines);
    void removeLines(std::vector<int> rows);
    void setLineValue(int row, SubtitleModel::Property property, const QString &value);
    void setLineValues(std::vector<LineValueChange> changes);
    // Puts the lines first..first + order.size() - 1 in a new order: the line at
    // first + i becomes the one that was at first + order[i]. Moves the lines
    // without copying them, and announces a reset.
    void reorderLines(int first, std::vector<int> order);
    // The same as an undo step of their own: the open step is closed first, so
    // nothing made before joins it, and the new one is closed at once, so nothing
    // after does (a text committed while another edit was under way, a popover's
    // value written back as it closes).
    void setLineValueAsOwnStep(int row, SubtitleModel::Property property, const QString &value);
    void setLineValuesAsOwnStep(std::vector<LineValueChange> changes);
    // The same, with the step named |stepName| (one user action such as "替换").
    void setLineValuesAsStep(std::vector<LineValueChange> changes, const QString &stepName);

    // A line's text as typed so far into its box: recorded at once, as a step that
    // takes in the rest of the typing run it continues (the same line, typed again
    // before anything else reached the undo stack), so that a run is one step.
    void typeLineText(int row, const QString &text);
    // Ends the typing run: the next text typed starts a step of its own. Any other
    // step, an undo or a redo ends it too.
    void endTypingRun();

    // Makes the lines at |rows| comment lines, or plain lines again when every one
    // of them is a comment, as an undo step of its own named after what it did
    // ("设为注释" or "取消注释").
    void toggleComments(const std::vector<int> &rows);

    // Appends a line after the last, from 00:00:00,000 to
    // 00:00:05,000 in style "Default". Returns its row.
    int addSubtitle();
    // Removes the lines at |rows| (the lines after them take lower numbers, a line's
    // number being its position). Returns the first removed position (the row to
    // select next).
    int removeSubtitles(std::vector<int> rows);

    // Explicit step boundaries; nested scopes make one step.
    void beginStep();
    void endStep();
    bool isStepOpen() const { return m_stepDepth > 0 || m_implicitStepOpen; }
    // Closes the current step now, so that what follows becomes a separate step.
    void closeStep();
    // Names the open step |name|, whatever its edits would name it, until it closes
    // (see NamedEditStep).
    void nameStep(const QString &name);
    // Undo and redo close the open step first, so they never act past it.
    void undo();
    void redo();

    // Replaces the style list and gives lines new style names (|lineStyles| set
    // StyleName) as one undo step named |stepName|, which brings both back when
    // undone. Closes the open step first.
    void replaceStyles(StyleList styles, std::vector<LineValueChange> lineStyles,
                       const QString &stepName);

    // Replaces the sections the editor does not read (fonts attached to [Fonts]) as
    // one undo step named |stepName|. Closes the open step first.
    void replaceKeptSections(QList<KeptSection> sections, const QString &stepName);

    // Moves the lines first..last by |difference| milliseconds as the time shift
    // moves them (TimeShift::moveLines), as one undo step named 编辑章节, recorded
    // compactly whatever the number of lines. Closes the open step first.
    void moveLineTimesAsOwnStep(int first, int last, qint64 difference);

signals:
    // Row ranges are inclusive. Many-range changes announce a reset instead.
    void linesAboutToBeInserted(int first, int last);
    void linesInserted();
    void linesAboutToBeRemoved(int first, int last);
    void linesRemoved();
    void linesChanged(int first, int last);
    void linesAboutToBeReset();
    void linesReset();
    void stylesChanged();
    void scriptInfoChanged();
    void keptSectionsChanged();
    void fileChanged();
    // A change without an undo step was made (see markEdited()).
    void editedWithoutUndo();

private:
    // The undo steps play their edits back through these.
    friend class EditStepCommand;
    friend class KeptSectionsCommand;
    friend class LineTypingCommand;
    friend class StyleListCommand;
    enum class Replay { Forward, Backward };
    // Applies recorded edits (redo) or their inverses (undo) without recording.
    void replayEdits(const LineEditRecords &edits, Replay direction);
    // Puts |sections| in place and announces them, without touching the undo history.
    void applyKeptSections(QList<KeptSection> sections);
    // Puts |styles| in place, without announcing them or touching the undo history.
    void applyStyles(StyleList styles);

    void record(LineEditRecord edit, const QString &name);
    void setNamedLineValues(std::vector<LineValueChange> changes, const QString &name);
    void applyInsertions(const LineInsertions &insertions);
    void applyRemovals(const LineRemovals &removals);
    void applyValues(const std::vector<LineValueChange> &changes, bool useNewValues);
    void applyReordering(const LineReordering &reordering, Replay direction);
    void applyTimeShift(const LineTimeShift &shift, Replay direction);

    SubtitleData m_data;
    DocumentFile m_file;
    bool m_editedWithoutUndo = false;
    QUndoStack *m_undoStack;
    LineEditRecords m_pendingEdits;
    QString m_pendingName;
    QString m_stepName;
    int m_stepDepth = 0;
    bool m_implicitStepOpen = false;
    bool m_replaying = false;
    int m_typingRun = 0;
    bool m_pushingTypedText = false;
};

// Makes every edit in its lifetime part of one undo step.
class EditStepScope
{
public:
    explicit EditStepScope(SubtitleDocument *document) : m_document(document)
    {
        m_document->beginStep();
    }
    ~EditStepScope() { m_document->endStep(); }
    EditStepScope(const EditStepScope &) = delete;
    EditStepScope &operator=(const EditStepScope &) = delete;

private:
    SubtitleDocument *m_document;
};
