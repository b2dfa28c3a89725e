#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;

// Asks which style the lines of a style about to be deleted should use instead.
// Offers the other styles, "Default" chosen when it is one of them; accepted()
// means the deletion goes ahead with replacement().
class StyleReplacementDialog : public QDialog
{
    Q_OBJECT

public:
    StyleReplacementDialog(const QString &deleted, qsizetype lineCount, const QStringList &others,
                           QWidget *parent = nullptr);

    QString replacement() const;

private:
    QComboBox *m_replacement;
};
