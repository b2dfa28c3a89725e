/*
 * Runs find and replace over the session's lines from the dialog's controls. Each search builds a
 * new pattern and row list, starts from the last match or the text box, and hands its result to
 * showMatch, which moves the selection and writes the status. m_current links the steps: a search
 * sets it, a replacement uses it up, and a change to the search settings clears it. Replacing one
 * match needs m_current to lie in the current row; otherwise the click only searches.
 */
#include "findreplacedialog.h"

#include "chinese/bilingualsettings.h"
#include "chinese/bilingualtext.h"
#include "document/subtitledocument.h"
#include "findreplace/replacesteps.h"
#include "session/documentsession.h"
#include "window/linetextbox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using FindReplace::FieldMatch;

QPushButton *button(const QString &text, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    // Push buttons in a dialog are auto-default unless told otherwise, and would take the Enter
    // key from the one default button, find next.
    button->setAutoDefault(false);
    return button;
}

} // namespace

FindReplaceDialog::FindReplaceDialog(DocumentSession *session, LineTextBox *box, QWidget *window)
    : QDialog(window), m_session(session), m_box(box)
{
    setObjectName(QStringLiteral("findReplaceDialog"));
    setWindowTitle(QStringLiteral("查找和替换"));
    setModal(false);
    buildControls();
    addMenuActions();
}

// The widgets are created without a parent; the dialog takes ownership of them when the layouts
// are attached to it. The change handlers are connected last, after the combo boxes are filled, so
// filling them triggers nothing.
void FindReplaceDialog::buildControls()
{
    m_findField = new QLineEdit;
    m_findField->setObjectName(QStringLiteral("findField"));
    m_patternError = new QLabel;
    m_patternError->setObjectName(QStringLiteral("patternError"));
    m_patternError->setStyleSheet(QStringLiteral("color: #c02020;"));
    m_patternError->setWordWrap(true);
    m_patternError->hide();
    m_replaceField = new QLineEdit;
    m_replaceField->setObjectName(QStringLiteral("replaceField"));
    m_matchCase = new QCheckBox(QStringLiteral("区分大小写"));
    m_matchCase->setObjectName(QStringLiteral("matchCase"));
    m_wholeWord = new QCheckBox(QStringLiteral("全字匹配"));
    m_wholeWord->setObjectName(QStringLiteral("wholeWord"));
    m_regularExpression = new QCheckBox(QStringLiteral("正则表达式"));
    m_regularExpression->setObjectName(QStringLiteral("regularExpression"));
    m_regularExpression->setToolTip(
        QStringLiteral("替换文本中用 $1…$99 引用捕获组，$0 为整个匹配，$$ 为 $ 本身"));
    m_scope = new QComboBox;
    m_scope->setObjectName(QStringLiteral("scopeBox"));
    // scopeRows tests these entries by index, so their order must match it: 0 all, 1 selected, 2
    // main track, 3 second track.
    m_scope->addItems({QStringLiteral("全部字幕"), QStringLiteral("选中的字幕"),
                       QStringLiteral("主字幕"), QStringLiteral("副字幕")});
    m_field = new QComboBox;
    m_field->setObjectName(QStringLiteral("fieldBox"));
    // In the order of FindReplace::Field.
    m_field->addItems({QStringLiteral("文本"), QStringLiteral("说话人"), QStringLiteral("样式"),
                       QStringLiteral("特效")});
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("statusLabel"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("查找：")), 0, 0);
    grid->addWidget(m_findField, 0, 1);
    grid->addWidget(m_patternError, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("替换为：")), 2, 0);
    grid->addWidget(m_replaceField, 2, 1);
    auto *options = new QHBoxLayout;
    options->addWidget(m_matchCase);
    options->addWidget(m_wholeWord);
    options->addWidget(m_regularExpression);
    options->addStretch();
    grid->addLayout(options, 3, 1);
    auto *where = new QHBoxLayout;
    where->addWidget(new QLabel(QStringLiteral("范围：")));
    where->addWidget(m_scope);
    where->addWidget(new QLabel(QStringLiteral("查找位置：")));
    where->addWidget(m_field);
    where->addStretch();
    grid->addLayout(where, 4, 1);

    QPushButton *previous =
        button(QStringLiteral("查找上一个"), QStringLiteral("findPreviousButton"));
    QPushButton *next = button(QStringLiteral("查找下一个"), QStringLiteral("findNextButton"));
    QPushButton *replaceOne = button(QStringLiteral("替换"), QStringLiteral("replaceButton"));
    QPushButton *all = button(QStringLiteral("全部替换"), QStringLiteral("replaceAllButton"));
    QPushButton *close = button(QStringLiteral("关闭"), QStringLiteral("closeButton"));
    next->setDefault(true);
    connect(previous, &QPushButton::clicked, this, &FindReplaceDialog::findPrevious);
    connect(next, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    connect(replaceOne, &QPushButton::clicked, this, &FindReplaceDialog::replace);
    connect(all, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {previous, next, replaceOne, all})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    // A changed search forgets the match shown; the next search starts afresh.
    const auto changed = [this] {
        m_current.reset();
        refreshPatternError();
    };
    // The replace field is left out on purpose of the search: editing it does not change what
    // matches, so the match shown stays ready to be replaced.
    connect(m_findField, &QLineEdit::textChanged, this, changed);
    for (QCheckBox *box : {m_matchCase, m_wholeWord, m_regularExpression})
        connect(box, &QCheckBox::toggled, this, changed);
    connect(m_scope, &QComboBox::currentIndexChanged, this, changed);
    connect(m_field, &QComboBox::currentIndexChanged, this, changed);
}

void FindReplaceDialog::addMenuActions()
{
    // The parent is the window, not the dialog, so the actions belong to the window. The dialog is
    // the receiver, so the connections end with it.
    auto *replaceAction = new QAction(QStringLiteral("查找和替换…"), parentWidget());
    replaceAction->setObjectName(QStringLiteral("actionFindReplace"));
    replaceAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(replaceAction, &QAction::triggered, this, &FindReplaceDialog::showReplace);
    auto *findAction = new QAction(QStringLiteral("查找…"), parentWidget());
    findAction->setObjectName(QStringLiteral("actionFind"));
    findAction->setShortcut(QKeySequence::Find);
    connect(findAction, &QAction::triggered, this, &FindReplaceDialog::showFind);
    m_actions = {findAction, replaceAction};
}

void FindReplaceDialog::showFind()
{
    // Text selected in the text box is what the user means to find.
    const QString selected = m_box->textCursor().selectedText();
    // A selection that runs over a line break contains a paragraph separator and does not suit the
    // one-line field; the previous find text then stays.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_findField->setText(selected);
    // show alone does nothing for a dialog that is already open, so it is also raised and
    // activated in case it lies behind another window.
    show();
    raise();
    activateWindow();
    m_findField->setFocus();
    m_findField->selectAll();
}

void FindReplaceDialog::showReplace()
{
    showFind();
    // With no find text yet the focus stays in the find field, where showFind put it.
    if (!m_findField->text().isEmpty()) {
        m_replaceField->setFocus();
        m_replaceField->selectAll();
    }
}

FindReplace::FindOptions FindReplaceDialog::options() const
{
    FindReplace::FindOptions options;
    options.findText = m_findField->text();
    options.replaceText = m_replaceField->text();
    options.matchCase = m_matchCase->isChecked();
    options.wholeWord = m_wholeWord->isChecked();
    options.regularExpression = m_regularExpression->isChecked();
    // The cast relies on the combo box listing the fields in the order of the enum.
    options.field = FindReplace::Field(m_field->currentIndex());
    return options;
}

// There are three outcomes: an invalid pattern shows its error label, an empty one asks for a find
// text in the status line, and any other is returned. A valid pattern also hides an error left
// from before.
std::optional<FindReplace::TextPattern> FindReplaceDialog::checkedPattern()
{
    FindReplace::TextPattern pattern(options());
    m_patternError->setText(pattern.errorString());
    m_patternError->setVisible(!pattern.isValid());
    if (pattern.isEmpty() && pattern.isValid())
        setStatus(QStringLiteral("请输入要查找的内容"));
    if (!pattern.isValid() || pattern.isEmpty())
        return std::nullopt;
    return pattern;
}

// Runs on each change of the search settings and touches only the error label. The prompt for an
// empty find text is left to checkedPattern, so clearing the field does not bring it up.
void FindReplaceDialog::refreshPatternError()
{
    const FindReplace::TextPattern pattern(options());
    m_patternError->setText(pattern.errorString());
    m_patternError->setVisible(!pattern.isValid());
}

// The rows are worked out anew for each search, since the selection, the document and the second
// style in the settings can change between clicks while the dialog stays open.
std::vector<int> FindReplaceDialog::scopeRows() const
{
    if (m_scope->currentIndex() == 1)
        return m_session->selectedRows();
    if (m_scope->currentIndex() >= 2)
        return BilingualText::rowsOfTrack(
            m_session->document()->array(), BilingualSettings::load().secondStyle,
            m_scope->currentIndex() == 2 ? BilingualText::Track::Main
                                         : BilingualText::Track::Second);
    return FindReplace::allRows(m_session->document()->lineCount());
}

// The pattern is checked before the rows, so when both are unusable the user hears about the
// pattern.
std::optional<FindReplaceDialog::Search> FindReplaceDialog::preparedSearch()
{
    std::optional<FindReplace::TextPattern> pattern = checkedPattern();
    if (!pattern)
        return std::nullopt;
    std::vector<int> rows = scopeRows();
    if (rows.empty()) {
        setStatus(QStringLiteral("没有可查找的字幕"));
        return std::nullopt;
    }
    return Search{std::move(*pattern), std::move(rows)};
}

qsizetype FindReplaceDialog::positionInCurrentRow(bool forward) const
{
    const int row = m_session->currentRow();
    // A remembered match counts only while its row is still the current one. Going forward, the
    // search moves at least one position, or an empty match would be found again and again: a
    // match at 4 of length 3 continues at 7, an empty one at 4 continues at 5. Going backward, it
    // starts from the match's own start.
    if (m_current && m_current->row == row)
        return forward ? m_current->start + std::max<qsizetype>(m_current->length, 1)
                       : m_current->start;
    // The other fields have no cursor to start from, so the whole field is searched: from 0 going
    // forward, from the largest int going backward.
    if (FindReplace::Field(m_field->currentIndex()) != FindReplace::Field::Text)
        return forward ? 0 : std::numeric_limits<int>::max();
    // These are positions in the stored text, the same kind that selectInTextBox passes back to
    // the box.
    return forward ? m_box->storedSelectionEnd() : m_box->storedSelectionStart();
}

void FindReplaceDialog::findNext()
{
    const int row = m_session->currentRow();
    // A negative row means there is no current line, so no position within it is asked for.
    findFrom(row, row >= 0 ? positionInCurrentRow(true) : 0);
}

void FindReplaceDialog::findFrom(int row, qsizetype position)
{
    const std::optional<Search> search = preparedSearch();
    if (!search)
        return;
    // The message is only shown if the match found is marked as wrapped.
    showMatch(FindReplace::findNext(m_session->document()->array(), search->rows, search->pattern,
                                    row, position),
              QStringLiteral("已到末尾，已从头开始查找"));
}

void FindReplaceDialog::findPrevious()
{
    const std::optional<Search> search = preparedSearch();
    if (!search)
        return;
    const int row = m_session->currentRow();
    const qsizetype before = row >= 0 ? positionInCurrentRow(false) : 0;
    showMatch(FindReplace::findPrevious(m_session->document()->array(), search->rows,
                                        search->pattern, row, before),
              QStringLiteral("已到开头，已从末尾开始查找"));
}

void FindReplaceDialog::replace()
{
    const std::optional<FindReplace::TextPattern> pattern = checkedPattern();
    if (!pattern)
        return;
    const int row = m_session->currentRow();
    // Without a match in the current row the click only finds one, so the user sees what the next
    // click will replace.
    if (!m_current || m_current->row != row) {
        findNext();
        return;
    }
    const std::optional<qsizetype> end =
        ReplaceSteps::replaceOne(m_session->document(), *pattern, *m_current);
    // No position back means that there is nothing to continue from, so the click goes on to the
    // next match instead.
    if (!end) {
        findNext();
        return;
    }
    // The replacement has changed the text, so the old match's offsets no longer hold. findFrom
    // sets m_current again if it finds another match.
    m_current.reset();
    findFrom(row, *end);
    // Set after findFrom, because showMatch writes its own message to the status line and would
    // overwrite this one. By now m_current tells whether another match was found.
    setStatus(QStringLiteral("已替换 1 处") +
              (m_current ? QString() : QStringLiteral("，没有更多匹配")));
}

void FindReplaceDialog::replaceAll()
{
    const std::optional<FindReplace::TextPattern> pattern = checkedPattern();
    if (!pattern)
        return;
    // Offsets of the remembered match may not survive the replacements, so it is dropped before
    // them. The scope is not checked for being empty here, as preparedSearch does; a count of 0
    // gives the not-found message.
    m_current.reset();
    const int count = ReplaceSteps::replaceAll(m_session->document(), scopeRows(), *pattern);
    setStatus(count > 0 ? QStringLiteral("已替换 %1 处").arg(count)
                        : QStringLiteral("未找到“%1”").arg(m_findField->text()));
}

void FindReplaceDialog::showMatch(const std::optional<FieldMatch> &match,
                                  const QString &wrapMessage)
{
    // A failed search stores nothing here, so a following replace searches again instead of using
    // an old match.
    m_current = match;
    if (!match) {
        setStatus(QStringLiteral("未找到“%1”").arg(m_findField->text()));
        return;
    }
    // The row is selected before the text, so that the offsets are applied to the matching line.
    m_session->selectRow(match->row);
    if (FindReplace::Field(m_field->currentIndex()) == FindReplace::Field::Text)
        selectInTextBox(*match);
    // A match without wrapping clears the status, so no earlier message lingers.
    setStatus(match->wrapped ? wrapMessage : QString());
}

void FindReplaceDialog::selectInTextBox(const FieldMatch &match)
{
    // The box takes a start and an end, not a length: a match at 5 of length 3 selects 5 to 8.
    m_box->selectStored(match.start, match.start + match.length);
}

void FindReplaceDialog::setStatus(const QString &message)
{
    m_status->setText(message);
}
