/*
 * Builds the program's modal boxes on QMessageBox, replacing Qt's own button captions with the
 * program's and turning CR LF breaks into bare line feeds before any text is shown. Each function
 * runs its box with exec and maps the pressed button to the answer its caller expects.
 */
#include "app/message_boxes.h"
#include "app/qt_text.h"

#include "app/app_texts.h"
#include "job/job_texts.h"

#include <QMessageBox>
#include <QPushButton>

namespace caskwell {

namespace {

// Message texts break their lines with CR LF; a box shows a line feed alone.
QString boxText(QString text) {
    // The replace works on the by-value copy, so "a\r\nb" becomes "a\nb" without touching the
    // caller's string.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

void showMessageBox(QWidget* parent, const QString& text, const QString& title) {
    // A box without a title of its own would show the program's name: it is a hint, as most are.
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? qText(apptext::hintTitle) : title,
                    boxText(text), QMessageBox::Ok, parent);
    box.setObjectName("messageBox");
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8("确定"));
    box.exec();
}

void showMessageBox(QWidget* parent, const UserMessage& message) {
    showMessageBox(parent, qText(message.text), qText(message.title));
}

bool askToConfirm(QWidget* parent, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, boxText(text),
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setObjectName("question");
    box.button(QMessageBox::Ok)->setText(qText(apptext::questionConfirm));
    box.button(QMessageBox::Cancel)->setText(qText(apptext::questionCancel));
    // Cancel is the default button, so pressing Enter does not confirm.
    box.setDefaultButton(QMessageBox::Cancel);
    // Any result other than Ok, such as Cancel or Escape, gives false.
    return box.exec() == QMessageBox::Ok;
}

StopAnswer askStopQuestion(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, qText(jobtext::stopTitle),
                    boxText(qText(jobtext::stopQuestion)),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setObjectName("stopQuestion");
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("是"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("否"));
    box.button(QMessageBox::Cancel)->setText(QString::fromUtf8("取消"));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return StopAnswer::Yes;
    case QMessageBox::No:
        return StopAnswer::No;
    // Cancel and any other exec result end up as StopAnswer::Cancel.
    default:
        return StopAnswer::Cancel;
    }
}

} // namespace caskwell
