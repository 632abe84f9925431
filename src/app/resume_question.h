#pragma once
// The questions about an unfinished job's journal from an earlier run: at "生成数据包" for the
// chosen package, and at start for one found in the package folder.

#include "job/job_journal.h"

class QString;
class QWidget;

namespace caskwell {

// "上次生成的数据包未完成（已完成 N 个宝贝），是否继续？": "是" goes on from the journal, "否"
// starts afresh.
ResumeAnswer askResumeQuestion(QWidget* parent, int finishedRows);

// "发现未完成的数据包：NAME（已完成 N 个宝贝），是否继续生成？": true for "是".
bool askToGoOnWith(QWidget* parent, const QString& packageName, int finishedRows);

} // namespace caskwell
