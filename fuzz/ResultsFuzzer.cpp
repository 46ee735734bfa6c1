// Whatever the bytes, the results file reader answers with a student's
// results or a message; what it accepts is written back and read again into
// the same results, and a class summary of it is made and written as CSV in
// both languages. Standard C++ only, like the activity's model it feeds.

#include "activity/ClassSummary.h"
#include "activity/ResultsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "results fuzzer: %s %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const activity::ResultsRead read = activity::ResultsFile::fromJson(bytes);
    if (!read.ok()) {
        if (read.error.fr.empty() || read.error.en.empty())
            fail("a refused file came without a message in both languages");
        return 0;
    }
    const activity::ResultsRead again = activity::ResultsFile::fromJson(activity::ResultsFile::toJson(read.results));
    if (!again.ok())
        fail("the written results of an accepted file are refused:", again.error.en);
    if (!(again.results == read.results))
        fail("the written results read back into others");
    const activity::ClassSummary summary = activity::ClassSummary::of({{"a", read.results}, {"b", read.results}});
    if (summary.students.size() != 1 || summary.skipped.size() != 1)
        fail("a file and its copy are not one student and one duplicate");
    for (activity::Language language : {activity::Language::French, activity::Language::English})
        if (summary.csv(language).empty())
            fail("the summary writes no CSV");
    return 0;
}
