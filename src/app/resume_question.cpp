#include "app/resume_question.h"

#include <QMessageBox>
#include <QPushButton>

namespace caskwell {

ResumeAnswer askResumeQuestion(QWidget* parent, int finishedRows) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8("提示"),
                    QString::fromUtf8("上次生成的数据包未完成（已完成 %1 个宝贝），是否继续？")
                        .arg(finishedRows),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName("resumeQuestion");
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("是"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("否"));
    return box.exec() == QMessageBox::Yes ? ResumeAnswer::Resume : ResumeAnswer::StartAfresh;
}

} // namespace caskwell
