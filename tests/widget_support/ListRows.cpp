#include "ListRows.h"

#include <QAbstractItemView>
#include <QTest>

#include <algorithm>

namespace testing_support {

namespace {

// A row the test means to click must be there: without it the test cannot go on.
QPoint rowCentre(QAbstractItemView& view, int row)
{
    if (row < 0 || row >= view.model()->rowCount())
        qFatal("no row %d to click in %s", row, qPrintable(view.objectName()));
    const QModelIndex index = view.model()->index(row, 0);
    view.scrollTo(index);
    return view.visualRect(index).center();
}

}  // namespace

std::vector<std::string> rowBytes(const QAbstractItemView& view, int role)
{
    std::vector<std::string> rows;
    const QAbstractItemModel* model = view.model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows.push_back(model->index(row, 0).data(role).toByteArray().toStdString());
    return rows;
}

int rowOf(const QAbstractItemView& view, int role, const std::string& value)
{
    const std::vector<std::string> rows = rowBytes(view, role);
    const auto found = std::find(rows.begin(), rows.end(), value);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

void clickRow(QAbstractItemView& view, int row)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(view, row));
}

void doubleClickRow(QAbstractItemView& view, int row)
{
    const QPoint centre = rowCentre(view, row);
    // What a user's double click delivers: a click, then a second press that
    // arrives as the double click, then its release.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

}  // namespace testing_support
