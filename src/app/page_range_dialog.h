#pragma once
// "待列出宝贝数量太多！": asks which pages of a long list to read. "确定" takes only a valid
// range; the close box and Escape cancel, and no page is read.

#include "collect/page_range.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace caskwell {

class PageRangeDialog : public QDialog {
    Q_OBJECT
public:
    PageRangeDialog(int pageCount, QWidget* parent = nullptr);

    PageRange range() const { return range_; }

private:
    void confirm();

    int pageCount_;
    PageRange range_;
    QLineEdit* first_;
    QLineEdit* last_;
    QLabel* message_;
};

} // namespace caskwell
