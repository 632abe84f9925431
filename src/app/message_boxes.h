#pragma once
// The program's message and question boxes, with the captions the user knows ("确定", "是", ...).

#include "config/user_message.h"
#include "job/job_host.h"

#include <QString>

class QWidget;

namespace caskwell {

// A modal box with the text, the title and an OK button "确定".
void showMessageBox(QWidget* parent, const QString& text, const QString& title);
void showMessageBox(QWidget* parent, const UserMessage& message);

// The stop question of a running copy job: "是", "否", "取消".
StopAnswer askStopQuestion(QWidget* parent);

} // namespace caskwell
