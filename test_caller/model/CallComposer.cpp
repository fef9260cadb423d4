/*
 * Measures a call-back path against the call line's program limit and supplies the fixed warning
 * text for one that exceeds it.
 */
#include "test_caller/model/CallComposer.h"

#include "common/CallLineRules.h"

namespace test_caller {

bool callBackPathTooLong(const std::string& callBackField)
{
    // The size is in bytes, and a path exactly at the limit passes.
    return callBackField.size() > common::call_line::maximumProgramLength;
}

std::string callBackTooLongWarning()
{
    return std::string("The program to be called back has an UNC name and ")
           + "address which excedes the maximum of 78 "
           + "characters.   You may need to move your files"
           + " closer to the root of the drive.  ";
}

}  // namespace test_caller
