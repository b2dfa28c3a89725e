#pragma once

#include <QObject>

class Document;

// 工具 → 中文: the Chinese text tools of a document window (标点修正…, 智能断行,
// 简繁转换…), each acting on the window's document.
class ChineseMenu : public QObject
{
public:
    explicit ChineseMenu(Document *window);

private:
    void correctPunctuation();

    Document *m_window;
};
