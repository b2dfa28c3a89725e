#pragma once

#include "chinese/referencematch.h"

#include <QDialog>

// 参考字幕: each line of the document beside the reference text matched to it
// (read-only), and the reference lines matched to none. 作为副字幕加入 accepts;
// 只作参考 ends it with KeepAsReference, for the reference to be shown beside the
// lines while the translation is typed.
class ReferenceDialog : public QDialog
{
public:
    static constexpr int KeepAsReference = 2;

    ReferenceDialog(const LineList &lines, const LineList &reference, const ReferenceMatch &match,
                    QWidget *parent = nullptr);
};
