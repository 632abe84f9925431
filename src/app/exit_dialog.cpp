/*
 * Builds the exit question: a question icon beside the text, with the job note above the question
 * when there is one, and confirm and cancel buttons centred below. Confirm accepts and cancel
 * rejects, so the caller reads the answer from the dialog's result.
 */
#include "app/exit_dialog.h"

#include "app/app_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace caskwell {

ExitDialog::ExitDialog(const QString& jobNote, QWidget* parent) : QDialog(parent) {
    setObjectName("exitDialog");
    setWindowTitle(QString::fromUtf8(apptext::exitTitle));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* question = new QLabel(this);
    question->setObjectName("exitText");
    // Without a note the dialog has a fixed size of 273×163. With a note, the text wraps at a
    // minimum width of 320 and the layout sizes the dialog.
    if (jobNote.isEmpty()) {
        setFixedSize(273, 163);
        question->setText(QString::fromUtf8(apptext::exitQuestion));
    } else {
        // The note needs more room than the plain question.
        question->setText(jobNote + "\n\n" + QString::fromUtf8(apptext::exitQuestion));
        question->setWordWrap(true);
        question->setMinimumWidth(320);
    }
    row->addWidget(question, 1);
    // Stretch 1 gives the text row any extra height, which keeps the buttons at the bottom.
    layout->addLayout(row, 1);

    auto* buttons = new QHBoxLayout;
    auto* confirm = new QPushButton(QString::fromUtf8(apptext::exitConfirm), this);
    confirm->setObjectName("exitConfirm");
    auto* cancel = new QPushButton(QString::fromUtf8(apptext::exitCancel), this);
    cancel->setObjectName("exitCancel");
    // The stretches on both sides centre the two buttons.
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace caskwell
