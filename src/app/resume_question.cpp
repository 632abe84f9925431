#include "app/resume_question.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace caskwell {

namespace {

bool askYesOrNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8("提示"), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName("resumeQuestion");
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("是"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("否"));
    return box.exec() == QMessageBox::Yes;
}

} // namespace

ResumeAnswer askResumeQuestion(QWidget* parent, int finishedRows) {
    return askYesOrNo(parent,
                      QString::fromUtf8("上次生成的数据包未完成（已完成 %1 个宝贝），是否继续？")
                          .arg(finishedRows))
               ? ResumeAnswer::Resume
               : ResumeAnswer::StartAfresh;
}

bool askToGoOnWith(QWidget* parent, const QString& packageName, int finishedRows) {
    return askYesOrNo(
        parent, QString::fromUtf8("发现未完成的数据包：%1（已完成 %2 个宝贝），是否继续生成？")
                    .arg(packageName)
                    .arg(finishedRows));
}

} // namespace caskwell
