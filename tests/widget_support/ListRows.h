#pragma once

#include <string>
#include <vector>

class QAbstractItemView;

namespace testing_support {

// The rows of a list view as raw bytes of one role (a byte-array role such as
// the lists' raw value), top to bottom.
std::vector<std::string> rowBytes(const QAbstractItemView& view, int role);

// The row whose bytes of that role are the value, or -1.
int rowOf(const QAbstractItemView& view, int role, const std::string& value);

// A real mouse click, or double click, on the row as the user sees it. A row
// that is not there ends the test run.
void clickRow(QAbstractItemView& view, int row);
void doubleClickRow(QAbstractItemView& view, int row);

}  // namespace testing_support
