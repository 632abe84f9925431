/*
 * Modal questions whose answers the caller turns into a job choice. The two yes/no questions share
 * askYesOrNo, while the existing-package question uses three buttons of its own.
 */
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
    // The standard buttons keep their roles but get Chinese captions.
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("是"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("否"));
    // Any result other than "是" counts as no.
    return box.exec() == QMessageBox::Yes;
}

} // namespace

ResumeAnswer askResumeQuestion(QWidget* parent, int finishedRows) {
    // The finished row count fills %1; true maps to Resume, anything else to StartAfresh.
    return askYesOrNo(parent,
                      QString::fromUtf8("上次生成的数据包未完成（已完成 %1 个宝贝），是否继续？")
                          .arg(finishedRows))
               ? ResumeAnswer::Resume
               : ResumeAnswer::StartAfresh;
}

ExistingPackageAnswer askExistingPackage(QWidget* parent, const QString& packagePath) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8("数据包已存在！"),
                    QString::fromUtf8("数据包已存在：\r\n%1\r\n\r\n"
                                      "点< 追加 >---把新宝贝追加到该数据包！\r\n\r\n"
                                      "点< 覆盖 >---覆盖该数据包，其中已有的宝贝将丢失！\r\n\r\n"
                                      "点<取消>---不生成数据包！")
                        .arg(packagePath),
                    QMessageBox::NoButton, parent);
    box.setObjectName("existingPackageQuestion");
    QPushButton* append = box.addButton(QString::fromUtf8("追加"), QMessageBox::AcceptRole);
    QPushButton* overwrite = box.addButton(QString::fromUtf8("覆盖"), QMessageBox::DestructiveRole);
    box.addButton(QString::fromUtf8("取消"), QMessageBox::RejectRole);
    // "追加" is the default, so Enter appends rather than overwrites.
    box.setDefaultButton(append);
    box.exec();
    // The clicked button is compared instead of exec()'s result. Any other outcome, "取消" included,
    // gives Refuse.
    if (box.clickedButton() == append)
        return ExistingPackageAnswer::Append;
    if (box.clickedButton() == overwrite)
        return ExistingPackageAnswer::Overwrite;
    return ExistingPackageAnswer::Refuse;
}

bool askToGoOnWith(QWidget* parent, const QString& packageName, int finishedRows) {
    // The package name fills %1 and the finished row count %2.
    return askYesOrNo(
        parent, QString::fromUtf8("发现未完成的数据包：%1（已完成 %2 个宝贝），是否继续生成？")
                    .arg(packageName)
                    .arg(finishedRows));
}

} // namespace caskwell
