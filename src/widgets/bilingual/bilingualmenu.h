#pragma once

#include <QObject>

class Document;

// 工具 → 双语: 拆分双语…, 合并双语, 导出单语… and 双语设置… of a document window.
class BilingualMenu : public QObject
{
    Q_OBJECT

public:
    explicit BilingualMenu(Document *window);

private:
    void split();
    void join();
    void exportOneLanguage();
    void editSettings();

    Document *m_window;
};
