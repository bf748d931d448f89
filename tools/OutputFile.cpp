#include "tools/OutputFile.h"
#include "tools/CommandError.h"
#include "tools/FileAccess.h"

#include <cstdio>

namespace tarvik {

OutputFile::OutputFile(std::string path)
    : m_path(std::move(path))
{
    if (!IsStandardOutput())
        CheckOutputPath(m_path);
}

void OutputFile::Write(std::string_view bytes) const
{
    if (IsStandardOutput()) {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        FlushStandardOutput();
        return;
    }
    // Looked at again: the work since the first look may have taken a while.
    WriteOutputPath(m_path, bytes);
}

}
