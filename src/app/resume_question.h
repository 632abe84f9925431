#pragma once
// The questions at "生成数据包" about what an earlier run left at the package path (an
// unfinished job's journal, a package), and at start about a journal found in the package folder.

#include "job/copy_job.h"
#include "job/job_journal.h"

class QString;
class QWidget;

namespace caskwell {

// "上次生成的数据包未完成（已完成 N 个宝贝），是否继续？": "是" goes on from the journal, "否"
// starts afresh.
ResumeAnswer askResumeQuestion(QWidget* parent, int finishedRows);

// "数据包已存在": "追加" adds the new rows to it, "覆盖" replaces it, "取消" starts nothing.
ExistingPackageAnswer askExistingPackage(QWidget* parent, const QString& packagePath);

// "发现未完成的数据包：NAME（已完成 N 个宝贝），是否继续生成？": true for "是".
bool askToGoOnWith(QWidget* parent, const QString& packageName, int finishedRows);

} // namespace caskwell
