/*
 * Turns the command-line flags into the callbacks the copy job calls when it finds an unfinished
 * journal or an existing package. Each callback checks its flags in a fixed order, so --resume
 * wins over --discard and --append wins over --overwrite if both are given. With neither flag, it
 * explains the choices on standard error and answers Refuse.
 */
#include "cli/resume_flag.h"

#include <iostream>

namespace caskwell {

ResumeQuestion resumeQuestionFromFlags(bool resume, bool discard) {
    return [resume, discard](const std::string& journalPath, int rows) {
        if (resume)
            return ResumeAnswer::Resume;
        if (discard)
            return ResumeAnswer::StartAfresh;
        std::cerr << "上次生成的数据包未完成（已完成 " << rows << " 个宝贝）：" << journalPath
                  << "\n加 --resume 继续上次的任务；加 --discard 放弃它重新开始。" << std::endl;
        return ResumeAnswer::Refuse;
    };
}

ExistingPackageQuestion existingPackageQuestionFromFlags(bool append, bool overwrite) {
    return [append, overwrite](const std::string& packagePath) {
        if (append)
            return ExistingPackageAnswer::Append;
        if (overwrite)
            return ExistingPackageAnswer::Overwrite;
        std::cerr << "数据包已存在：" << packagePath
                  << "\n加 --append 把新宝贝追加到该数据包，或加 --overwrite 覆盖它（已有的宝贝随之"
                     "丢失）。"
                  << std::endl;
        return ExistingPackageAnswer::Refuse;
    };
}

} // namespace caskwell
