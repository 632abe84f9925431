#pragma once
// The program's message and question boxes, with the captions the user knows ("确定", "是", ...).

#include "config/user_message.h"
#include "job/job_host.h"

#include <QString>

class QWidget;

namespace caskwell {

// A modal box with the text, the title ("提示" when it has none) and an OK button "确定".
void showMessageBox(QWidget* parent, const QString& text, const QString& title);
void showMessageBox(QWidget* parent, const UserMessage& message);

// A question with the buttons "确定" and "取消"; true for "确定".
bool askToConfirm(QWidget* parent, const QString& text, const QString& title);

// The stop question of a running copy job: "是", "否", "取消".
StopAnswer askStopQuestion(QWidget* parent);

} // namespace caskwell
