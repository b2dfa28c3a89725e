#pragma once

#include <QObject>

class Document;

#include <vector>

// 工具 → 中文: the Chinese text tools of a document window (标点修正…, 智能断行,
// 简繁转换…), each acting on the window's document and saying in the status bar
// how many lines it changed.
class ChineseMenu : public QObject
{
    Q_OBJECT

public:
    explicit ChineseMenu(Document *window);

    void correctPunctuation();
    // Breaks the rows wider than the quality check's row width in the lines at
    // |rows| (every line when none is given) as one undo step named "智能断行".
    void breakWideRows(const std::vector<int> &rows);

private:
    void report(const QString &tool, int changed);

    Document *m_window;
};
