/*
 * Joins the record's folder with the two file names and reads both, older first; a file that
 * cannot be opened still takes its place, as an empty text.
 */
#include "restart/handover/RunRecordFiles.h"

#include "common/paths/JoinedPath.h"
#include "common/handover/RunRecordFile.h"

namespace boomerun {

std::vector<std::string> readRunRecord()
{
    const std::string folder = common::runRecordFolder();
    if (folder.empty())
        return {};
    return {readRecordFile(common::joinedPath(folder, common::olderRunRecordName)),
            readRecordFile(common::joinedPath(folder, common::runRecordName))};
}

}  // namespace boomerun
