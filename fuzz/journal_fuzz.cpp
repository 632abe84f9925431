// Job journals: a kill, a full disk or another program may leave any bytes in one, and resume
// reads it back.
#include "fuzz_input.h"
#include "job/job_journal.h"
#include "job/run_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace caskwell;
    const std::string_view bytes = fuzz::inputText(data, size);
    (void)readJournal(fuzz::inputFile(bytes, ".journal"));
    (void)readRunRecordText(bytes);
    (void)appendBaseOf(bytes);
    return 0;
}
