#pragma once

#include <QObject>

class Document;

// 工具 → 双语: 拆分双语…, 合并双语, 打开参考字幕…, 导出单语… and 双语设置… of a
// document window.
class BilingualMenu : public QObject
{
    Q_OBJECT

public:
    explicit BilingualMenu(Document *window);

private:
    void split();
    void join();
    void exportOneLanguage();
    // Matches a reference file's lines to the document's by time and shows them;
    // on request they become the second track. A file that cannot be read is
    // refused with the reason.
    void openReference();
    void editSettings();

    Document *m_window;
};
