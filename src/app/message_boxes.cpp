#include "app/message_boxes.h"
#include "app/qt_text.h"

#include "job/job_texts.h"

#include <QMessageBox>
#include <QPushButton>

namespace caskwell {

namespace {

// Message texts break their lines with CR LF; a box shows a line feed alone.
QString boxText(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

void showMessageBox(QWidget* parent, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, boxText(text), QMessageBox::Ok, parent);
    box.setObjectName("messageBox");
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8("确定"));
    box.exec();
}

void showMessageBox(QWidget* parent, const UserMessage& message) {
    showMessageBox(parent, qText(message.text), qText(message.title));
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
    default:
        return StopAnswer::Cancel;
    }
}

} // namespace caskwell
