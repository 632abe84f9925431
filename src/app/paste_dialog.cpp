/*
 * Shows a box for many item addresses, one to a line. It is prefilled with the lines confirmed
 * before, shows an example address built from itemDetailHost, and keeps a live line count. The
 * caller reads boxText() after the dialog is accepted.
 */
#include "app/paste_dialog.h"
#include "app/qt_text.h"

#include "collect/collect_texts.h"
#include "collect/pasted_lines.h"
#include "text/text_split.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace caskwell {

PasteDialog::PasteDialog(const std::string& pastedLines, const std::string& itemDetailHost,
                         QWidget* parent)
    : QDialog(parent) {
    setObjectName("pasteDialog");
    setWindowTitle(qText(collecttext::pasteTitle));
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(qText(collecttext::pasteInstruction) + "\n" +
                                     qText(collecttext::pasteExamplePrefix) + "https://" +
                                     QString::fromStdString(itemDetailHost) +
                                     qText(collecttext::pasteExamplePath),
                                 this));
    box_ = new QPlainTextEdit(this);
    box_->setObjectName("pasteBox");
    // With no wrapping, each address stays on one visual line, matching the count shown.
    box_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Stretch 1 gives the box all spare height of the window.
    layout->addWidget(box_, 1);

    auto* row = new QHBoxLayout;
    lineCount_ = new QLabel(this);
    lineCount_->setObjectName("lineCount");
    row->addWidget(lineCount_);
    row->addStretch();
    auto* confirmButton = new QPushButton(qText(collecttext::pasteConfirm), this);
    confirmButton->setObjectName("pasteConfirm");
    auto* cancelButton = new QPushButton(qText(collecttext::pasteCancel), this);
    cancelButton->setObjectName("pasteCancel");
    row->addWidget(confirmButton);
    row->addWidget(cancelButton);
    layout->addLayout(row);

    connect(box_, &QPlainTextEdit::textChanged, this,
            [this] { lineCount_->setText(qText(lineCountLabel(boxText()))); });
    connect(confirmButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Lines confirmed before are trimmed before they are shown again.
    box_->setPlainText(QString::fromStdString(trimText(pastedLines)));
    lineCount_->setText(qText(lineCountLabel(boxText())));
}

std::string PasteDialog::boxText() const {
    // The box keeps LF breaks; each becomes CR LF, so "a\nb" comes back as "a\r\nb".
    return box_->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString();
}

} // namespace caskwell
