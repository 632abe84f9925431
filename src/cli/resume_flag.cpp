#include "cli/resume_flag.h"

#include <iostream>

namespace caskwell {

ResumeQuestion resumeQuestionFromFlag(bool resume) {
    return [resume](const std::string& journalPath, int rows) {
        if (resume)
            return ResumeAnswer::Resume;
        std::cerr << "上次生成的数据包未完成（已完成 " << rows << " 个宝贝）：" << journalPath
                  << "\n加 --resume 继续上次的任务；删除该文件则重新开始。" << std::endl;
        return ResumeAnswer::Refuse;
    };
}

} // namespace caskwell
