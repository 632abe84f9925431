#pragma once
// The question at "生成数据包" when the package has an unfinished journal from an earlier run.

#include "job/job_journal.h"

class QWidget;

namespace caskwell {

// "上次生成的数据包未完成（已完成 N 个宝贝），是否继续？": "是" goes on from the journal, "否"
// starts afresh.
ResumeAnswer askResumeQuestion(QWidget* parent, int finishedRows);

} // namespace caskwell
