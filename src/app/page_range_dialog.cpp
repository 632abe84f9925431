/*
 * Builds the page-range window and checks the typed range when "确定" is clicked. Only a range that
 * pageRangeError finds no fault with is stored for range(), and only then does the window close as
 * accepted. Otherwise the error line shows and the window stays open.
 */
#include "app/page_range_dialog.h"
#include "app/qt_text.h"

#include "collect/collect_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace caskwell {

PageRangeDialog::PageRangeDialog(int pageCount, QWidget* parent)
    : QDialog(parent), pageCount_(pageCount) {
    setObjectName("pageRange");
    setWindowTitle(qText(collecttext::rangeTitle));
    auto* layout = new QVBoxLayout(this);
    // The window grows with its text when the error line appears.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto* explanation = new QLabel(qText(collecttext::rangeExplanation), this);
    explanation->setWordWrap(true);
    // A word-wrapped label has no fixed width of its own, so 380 pixels sets the narrowest the
    // window can get.
    explanation->setMinimumWidth(380);
    layout->addWidget(explanation);

    auto* row = new QHBoxLayout;
    first_ = new QLineEdit(this);
    first_->setObjectName("firstPage");
    last_ = new QLineEdit(this);
    last_->setObjectName("lastPage");
    row->addWidget(new QLabel(qText(collecttext::rangeFromLabel), this));
    row->addWidget(first_);
    row->addWidget(new QLabel(qText(collecttext::rangeToLabel), this));
    row->addWidget(last_);
    auto* confirmButton = new QPushButton(qText(collecttext::rangeConfirm), this);
    confirmButton->setObjectName("rangeConfirm");
    // As the default button, it is clicked by Enter in either page box.
    confirmButton->setDefault(true);
    row->addWidget(confirmButton);
    layout->addLayout(row);

    message_ = new QLabel(this);
    message_->setObjectName("rangeMessage");
    message_->setStyleSheet(QStringLiteral("color: #c00000"));
    message_->hide();
    layout->addWidget(message_);
    connect(confirmButton, &QPushButton::clicked, this, &PageRangeDialog::confirm);
}

void PageRangeDialog::confirm() {
    // Both boxes go through readPageNumber, and pageRangeError judges the result against
    // pageCount_, whatever the boxes held.
    const PageRange range{readPageNumber(first_->text().toStdString()),
                          readPageNumber(last_->text().toStdString())};
    const std::string_view error = pageRangeError(pageCount_, range);
    if (!error.empty()) {
        message_->setText(qText(error));
        message_->show();
        // Lets the window grow to fit the newly shown error line.
        adjustSize();
        return;
    }
    message_->hide();
    // range_ is set only for a valid range, so after a cancel range() still returns a default
    // PageRange.
    range_ = range;
    accept();
}

} // namespace caskwell
