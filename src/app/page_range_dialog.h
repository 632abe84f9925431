#pragma once
// "待列出宝贝数量太多！": asks which pages of a long list to read. Only a valid range and "确定"
// leave it; the close box and Escape do not.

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

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void confirm();

    int pageCount_;
    PageRange range_;
    QLineEdit* first_;
    QLineEdit* last_;
    QLabel* message_;
};

} // namespace caskwell
